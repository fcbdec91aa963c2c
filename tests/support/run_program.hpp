#pragma once

// Running a program to its end, with its standard streams as bytes.

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

struct Outcome {
    Bytes out;
    Bytes err;
    int status = -1;  // exit status; -1 when the program did not exit normally
};

/// Runs `program` with `args` in `dir`, with `input` as its standard input,
/// and waits for it; after `seconds` it is killed and has no exit status.
Outcome run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                    const Bytes& input = {}, const std::vector<std::string>& args = {}, unsigned seconds = 60);

}  // namespace skor_test
