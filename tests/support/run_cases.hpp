#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace skor_test {

/// What a case puts in the folder under one of the two file names:
/// ReadOnly is a file of mode 0444, which the program's user may read but
/// not write.
enum class Kind : std::uint8_t { Missing, File, ReadOnly, Directory, DevFull, Fifo };

struct Setup {
    Kind kind = Kind::Missing;
    Bytes bytes;
};

/// One run of the program with no console input, and what it must leave.
struct RunCase {
    const char* name;
    Setup table;
    Setup settings;
    std::vector<std::string> args;
    Bytes out;  // with '\n' line ends
    int status;
    // What each file holds afterwards; nullopt: it must not exist. Only
    // checked for files the case set up as plain files or left missing.
    std::optional<Bytes> table_after;
    std::optional<Bytes> settings_after;
};

inline void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RunCase>& run_cases();

/// Puts the case's two files into `dir`.
void set_up(const std::filesystem::path& dir, const RunCase& c);

/// Checks both files of `dir` and that nothing else is in it.
void expect_files(const std::filesystem::path& dir, const RunCase& c);

}  // namespace skor_test
