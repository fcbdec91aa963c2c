#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

/// How MAME ended. `problem` is empty when it ended by itself (the plugin
/// called exit, or the emulated time ran out); otherwise what went wrong.
struct MameOutcome {
    std::string problem;
    Outcome outcome;
};

/// Runs MAME's `system` headless, without sound, as fast as it goes, for at
/// most `emulated_seconds`, with its ROMs from `roms` and a plugin whose
/// start function runs the Lua code `start` (it registers the callbacks
/// that watch the machine). MAME keeps its own files in `work`, away from
/// the home folder. `options` are the machine's own (BIOS, slots, media).
MameOutcome run_mame(const std::filesystem::path& work, const std::filesystem::path& roms, const std::string& system,
                     const std::vector<std::string>& options, const std::string& start, int emulated_seconds);

/// `text` as a Lua string literal, whatever it holds.
std::string lua_literal(const std::string& text);

/// The options that leave the machine's ISA `slots` empty and take its
/// keyboard away (there is no free ROM for it).
std::vector<std::string> empty_slots(const std::vector<int>& slots);

}  // namespace skor_test
