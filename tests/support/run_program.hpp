#pragma once

// Running a program to its end, with its standard streams as bytes, bounded
// in time and in what it writes.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

/// The most a program a test starts may write into any one file, its
/// captured output included: far above any real run, far below a full disk.
inline constexpr std::uintmax_t WRITE_LIMIT = std::uintmax_t{16} * 1024 * 1024;

/// Seconds a program a test starts may run, unless its caller says more.
inline constexpr unsigned RUN_LIMIT = 20;

struct Outcome {
    Bytes out;
    Bytes err;
    int status = -1;    // exit status; -1 when the program did not exit normally
    std::string limit;  // the limit that ended it, if one did; the test has then failed
};

/// Runs `program` with `args` in `dir`, with `input` as its standard input,
/// and waits for it. The program starts with its three standard streams
/// open and nothing else of the test program's. It and everything it
/// starts form a process group of their own, which is killed when the
/// program ends (nothing it started outlives it) or when `seconds` have
/// passed; no file any of them writes may grow past WRITE_LIMIT. A run
/// ended by either limit fails the current test at once, saying which.
Outcome run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                    const Bytes& input = {}, const std::vector<std::string>& args = {}, unsigned seconds = RUN_LIMIT);

/// run_program's run, its limits named in the outcome only: the caller
/// reports a run a limit ended, once, with what else it knows of it (an
/// emulator's screen). `stop`, when there is one, ends the run as soon as
/// another thread sets it, the whole group killed; that is no limit.
Outcome run_bounded(const std::filesystem::path& program, const std::filesystem::path& dir, const Bytes& input,
                    const std::vector<std::string>& args, unsigned seconds, const std::atomic<bool>* stop = nullptr);

/// `words` as exec takes them: pointers into the strings, then a null
/// pointer. They hold while `words` is not changed.
std::vector<char*> exec_argv(std::vector<std::string>& words);

/// The words that start `program`, one this build made: its path, after the
/// emulator's own words on a build for another machine. The emulator is
/// started by name, so nothing depends on binfmt_misc, which a machine may
/// lack; a shell or env that starts the program is given all of the words.
std::vector<std::string> command_for(const std::string& program);

/// run_program for a program this build made, through `command_for`.
Outcome run_built(const std::string& program, const std::filesystem::path& dir, const Bytes& input = {},
                  const std::vector<std::string>& args = {}, unsigned seconds = RUN_LIMIT);

/// The arguments for /bin/sh that run `script` with the words that start
/// `program` as "$@": "exec \"$@\" >&-" runs the program with its output
/// closed.
std::vector<std::string> shell_running(const std::string& script, const std::string& program);

}  // namespace skor_test
