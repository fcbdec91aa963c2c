/*
 * Runs MAME on a DOS test by writing a small plugin into the work folder, starting the emulator
 * under a time limit and turning its exit status into a readable problem. The caller's Lua code
 * travels inside the plugin, and `lua_literal` lets that code carry arbitrary bytes. `empty_slots`
 * prepares machine options that can be passed on to `run_mame`.
 */
#include "support/mame.hpp"

#include "support/dos_machine.hpp"

namespace skor_test {

namespace fs = std::filesystem;

MameOutcome run_mame(const fs::path& work, const fs::path& roms, const std::string& system,
                     const std::vector<std::string>& options, const std::string& start, int emulated_seconds)
{
    // A plugin rather than -autoboot_script: the script crashes this MAME at
    // exit in about half the runs. MAME's own plugin folder must come first:
    // its boot.lua is what loads any plugin.
    const fs::path plugin = work / "plugins" / "skor";
    fs::create_directories(plugin);
    fs::create_directories(work / "mame");
    write_file(plugin / "plugin.json",
               R"({ "plugin": { "name": "skor", "description": "skor's tests", "version": "1", )"
               R"("author": "skor", "type": "plugin", "start": "false" } })"
               "\n");
    // `start` is pasted unchanged between the function's head and its `end`, so it must close its
    // own blocks and finish with a line break, or its last word would run into `end`.
    write_file(plugin / "init.lua",
               "local exports = { name = \"skor\", version = \"1\", description = \"skor's tests\", license = \"MIT\",\n"
               "                  author = { name = \"skor\" } }\n"
               "function exports.startplugin()\n" +
                   start +
                   "end\n"
                   "return exports\n");

    const std::string own = (work / "mame").string();
    // The first argument is the limit for `timeout` itself; everything from MAME on is the command
    // it runs.
    std::vector<std::string> command{std::to_string(EMULATOR_TIMEOUT), MAME, system, "-rompath", roms.string()};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(),
                   {"-video", "none", "-sound", "none", "-nothrottle", "-skip_gameinfo", "-seconds_to_run",
                    std::to_string(emulated_seconds), "-noreadconfig", "-homepath", own, "-cfg_directory", own,
                    "-nvram_directory", own, "-pluginspath", std::string(MAME_PLUGINS) + ";" + (work / "plugins").string(),
                    "-plugin", "skor"});
    MameOutcome result;
    // The outer limit is ten seconds longer, so that `timeout` acts first and reports an overrun
    // as status 124.
    result.outcome = run_program("/usr/bin/timeout", work, {}, command, EMULATOR_TIMEOUT + 10);
    if (result.outcome.status == 124 || result.outcome.status == -1) {
        result.problem = "MAME did not end within " + std::to_string(EMULATOR_TIMEOUT) + " s";
    } else if (result.outcome.status != 0) {
        result.problem = "MAME ended with status " + std::to_string(result.outcome.status) + ": " +
                         result.outcome.out + result.outcome.err;
    }
    return result;
}

std::string lua_literal(const std::string& text)
{
    std::string literal = "\"";
    for (const unsigned char c : text) {
        // Every byte becomes a decimal escape, so quotes, line ends and zero bytes need no special
        // case. "A" and a line feed give \65\10. Short escapes are unambiguous because a backslash
        // or the closing quote follows, never a digit.
        literal += "\\" + std::to_string(c);
    }
    return literal + "\"";
}

std::vector<std::string> empty_slots(const std::vector<int>& slots)
{
    std::vector<std::string> options;
    for (const int slot : slots) {
        // An option and its value are two separate arguments and must stay next to each other.
        options.insert(options.end(), {"-isa" + std::to_string(slot), ""});
    }
    options.insert(options.end(), {"-kbd", ""});
    return options;
}

}  // namespace skor_test
