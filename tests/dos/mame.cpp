#include "dos/mame.hpp"

#include "dos/dos_machine.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

namespace fs = std::filesystem;

MameOutcome run_mame(const fs::path& work, const fs::path& roms, const std::string& system,
                     const std::vector<std::string>& options, const std::string& script,
                     const std::map<std::string, std::string>& settings, int emulated_seconds)
{
    // A plugin rather than -autoboot_script: the script crashes this MAME at
    // exit in about half the runs. MAME's own plugin folder must come first:
    // its boot.lua is what loads any plugin.
    std::vector<std::string> command{"SKOR_MAME_LUA=" + (fs::path(config::MAME_LUA) / "skor").string(),
                                     "SKOR_MAME_SCRIPT=" + script};
    for (const auto& [name, value] : settings) {
        command.push_back("SKOR_" + name);
        command.back() += "=" + value;
    }
    const std::string own = (work / "mame").string();
    fs::create_directories(own);
    command.insert(command.end(), {config::MAME, system, "-rompath", roms.string()});
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(),
                   {"-video", "none", "-sound", "none", "-nothrottle", "-skip_gameinfo", "-seconds_to_run",
                    std::to_string(emulated_seconds), "-noreadconfig", "-homepath", own, "-cfg_directory", own,
                    "-nvram_directory", own, "-pluginspath", std::string(config::MAME_PLUGINS) + ";" + config::MAME_LUA, "-plugin",
                    "skor"});
    MameOutcome result;
    // The start's one limit in real time (its emulated seconds are MAME's
    // own): a hang is reported here, once, naming it.
    result.outcome = run_bounded("/usr/bin/env", work, {}, command, EMULATOR_TIMEOUT);
    if (!result.outcome.limit.empty()) {
        result.problem = "MAME " + result.outcome.limit;
    } else if (result.outcome.status != 0) {
        result.problem = "MAME ended with status " + std::to_string(result.outcome.status) + ": " +
                         result.outcome.out + result.outcome.err;
    }
    return result;
}

std::vector<std::string> empty_slots(const std::vector<int>& slots)
{
    std::vector<std::string> options;
    for (const int slot : slots) {
        options.insert(options.end(), {"-isa" + std::to_string(slot), ""});
    }
    options.insert(options.end(), {"-kbd", ""});
    return options;
}

}  // namespace skor_test
