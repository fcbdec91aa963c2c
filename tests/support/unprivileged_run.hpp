#pragma once

// Running a program as a user who is not root: for root a file's mode
// forbids nothing, so a read-only file would still open for writing.

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace skor_test {

/// run_built, as a user who is not root. When the tests run as root, `dir`
/// and everything in it are first handed to nobody (uid and gid 65534), so
/// that the program can enter its folder and open what the modes let it;
/// the program runs from a copy that nobody can reach, and setpriv drops to
/// that user for the one command (the emulator of a build for another
/// machine runs as that user too). Otherwise the tests' own user runs it,
/// as run_built does.
Outcome run_built_unprivileged(const std::string& program, const std::filesystem::path& dir,
                               const std::vector<std::string>& args = {});

}  // namespace skor_test
