#pragma once

// Running MAME headless with one of the tests' Lua scripts (tests/dos/mame/skor/).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace skor_test {

/// How MAME ended. `problem` is empty when it ended by itself (the script
/// called exit, or the emulated time ran out); otherwise what went wrong,
/// with what MAME said (a script's error among it).
struct MameOutcome {
    std::string problem;
    Outcome outcome;
};

/// Runs MAME's `system` headless, without sound, as fast as it goes, for at
/// most `emulated_seconds`, with its ROMs from `roms` and the tests' plugin
/// running `script` (a file name of its folder) with `settings`, handed to
/// it as SKOR_<name> in the environment. MAME keeps its own files in
/// `work`, away from the home folder. `options` are the machine's own
/// (BIOS, slots, media).
MameOutcome run_mame(const std::filesystem::path& work, const std::filesystem::path& roms, const std::string& system,
                     const std::vector<std::string>& options, const std::string& script,
                     const std::map<std::string, std::string>& settings, int emulated_seconds);

/// The options that leave the machine's ISA `slots` empty and take its
/// keyboard away (there is no free ROM for it).
std::vector<std::string> empty_slots(const std::vector<int>& slots);

}  // namespace skor_test
