#pragma once

// mtools, which lays out and reads back the DOS machines' FAT images.

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace skor_test {

/// Runs the mtools `command` (its program first) in `dir` to its end, on an
/// image of any size.
Outcome mtools_outcome(const std::filesystem::path& dir, const std::vector<std::string>& command);

/// The same, for a command whose output is not needed: empty when it
/// succeeded, otherwise the command, its status and what it said.
std::string run_mtools(const std::filesystem::path& dir, const std::vector<std::string>& command);

}  // namespace skor_test
