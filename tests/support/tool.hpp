#pragma once

// Running a command-line tool (mtools above all) for a machine's set-up.

#include <filesystem>
#include <string>
#include <vector>

namespace skor_test {

/// Runs `command` in `dir` to its end. Empty when it succeeded; otherwise
/// the command, its status and what it said.
std::string run_tool(const std::filesystem::path& dir, const std::vector<std::string>& command);

}  // namespace skor_test
