#include "support/run_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// `fd` as standard stream `stream`, open across exec. An fd already in its
// place (the test program had that stream closed) only loses its
// close-on-exec flag, which dup2 would leave set.
bool as_stream(int fd, int stream)
{
    return fd == stream ? fcntl(fd, F_SETFD, 0) == 0 : dup2(fd, stream) == stream;
}

// The child's side: its own process group, the write limit (which whatever
// it starts inherits), its streams, its folder; then the program, with
// nothing open but its three streams. Nothing but system calls, on what the
// parent prepared: the child of a vfork.
[[noreturn]] void exec_child(std::vector<char*>& argv, const fs::path& dir, const fs::path& in_path,
                             const fs::path& out_path, const fs::path& err_path)
{
    const rlimit fsize{WRITE_LIMIT, WRITE_LIMIT};
    // Opened before any is put in place: each lands above the streams the
    // test program has open, so no dup2 below overwrites one not yet moved.
    const int in = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (setpgid(0, 0) != 0 || setrlimit(RLIMIT_FSIZE, &fsize) != 0 || signal(SIGXFSZ, SIG_DFL) == SIG_ERR ||
        in < 0 || out < 0 || err < 0 || !as_stream(in, 0) || !as_stream(out, 1) || !as_stream(err, 2) ||
        chdir(dir.c_str()) != 0) {
        _exit(127);
    }
    // Whatever else the test program holds without close-on-exec (a
    // descriptor another of its threads has just opened, or one it was
    // started with) stays out of the program. Its outcome is not examined:
    // a kernel or an emulator without the call leaves the close-on-exec
    // flags above to keep the harness's own descriptors out.
    (void)close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
}

enum class Waited : std::uint8_t { Ended, TimedOut, Stopped };

// Waits for `pid` until `seconds` have passed or `stop` is set; then kills
// its group.
Waited wait_within(pid_t pid, unsigned seconds, const std::atomic<bool>* stop, int& wait_status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        const pid_t done = waitpid(pid, &wait_status, WNOHANG);
        if (done == pid) {
            return Waited::Ended;
        }
        if (done < 0) {
            throw std::runtime_error("waitpid failed");
        }
        const bool stopped = stop != nullptr && stop->load();
        if (stopped || std::chrono::steady_clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &wait_status, 0);
            return stopped ? Waited::Stopped : Waited::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

bool at_write_limit(const fs::path& file)
{
    std::error_code error;
    return fs::file_size(file, error) >= WRITE_LIMIT && !error;
}

// Which limit ended the run, if one did: the time (the group was killed),
// or the write limit (the program, or a child its shell reports as 128 +
// the signal, was ended by SIGXFSZ, or a captured stream is full).
std::string limit_reached(Waited waited, int wait_status, unsigned seconds, const fs::path& out, const fs::path& err)
{
    if (waited == Waited::TimedOut) {
        return "ran past its time limit of " + std::to_string(seconds) + " s and was killed";
    }
    if (waited == Waited::Stopped) {
        return {};
    }
    const bool signalled = WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGXFSZ;
    const bool shell_reported = WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 128 + SIGXFSZ;
    if (signalled || shell_reported || at_write_limit(out) || at_write_limit(err)) {
        return "wrote past its limit of " + std::to_string(WRITE_LIMIT) + " bytes to one file";
    }
    return {};
}

}  // namespace

Outcome run_bounded(const fs::path& program, const fs::path& dir, const Bytes& input,
                    const std::vector<std::string>& args, unsigned seconds, const std::atomic<bool>* stop)
{
    // Standard streams go through files beside the folder rather than pipes:
    // no deadlock however much either side writes.
    ScratchDir io;
    io.write("in", input);
    const auto in_path = io.path() / "in";
    const auto out_path = io.path() / "out";
    const auto err_path = io.path() / "err";

    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = exec_argv(words);

    // vfork, not fork: glibc's fork does its own work in the child, and in
    // an i386 build under qemu-user (7.2) that child never gets out of it.
    // Not posix_spawn: it sets no write limit, which the child must have
    // before the program starts (a limit set on its pid after the start
    // comes after the program has begun to write), and a program such as
    // prlimit put in between to set it is one more start for every run.
    // cppcheck-suppress vforkCalled
    // NOLINTNEXTLINE(bugprone-unsafe-functions,cert-msc24-c,cert-msc33-c)
    const pid_t pid = vfork();
    if (pid < 0) {
        throw std::runtime_error("vfork failed");
    }
    if (pid == 0) {
        exec_child(argv, dir, in_path, out_path, err_path);
    }
    // Set on both sides, so that the group exists whichever runs first.
    setpgid(pid, pid);
    int wait_status = 0;
    const Waited waited = wait_within(pid, seconds, stop, wait_status);
    // Whatever the program started and left running goes with it.
    kill(-pid, SIGKILL);

    Outcome outcome;
    outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    outcome.limit = limit_reached(waited, wait_status, seconds, out_path, err_path);
    outcome.out = read_file(out_path).value_or("");
    outcome.err = read_file(err_path).value_or("");
    return outcome;
}

Outcome run_program(const fs::path& program, const fs::path& dir, const Bytes& input,
                    const std::vector<std::string>& args, unsigned seconds)
{
    Outcome outcome = run_bounded(program, dir, input, args, seconds);
    if (!outcome.limit.empty()) {
        ADD_FAILURE() << program.string() << " " << outcome.limit;
        // A test that failed here needs no more than the start of what it wrote.
        outcome.out.resize(std::min<size_t>(outcome.out.size(), 4096));
        outcome.err.resize(std::min<size_t>(outcome.err.size(), 4096));
    }
    return outcome;
}

std::vector<char*> exec_argv(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // Not const: exec takes the words as char*.
    // cppcheck-suppress constVariableReference
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

std::vector<std::string> command_for(const std::string& program)
{
    std::vector<std::string> words SKOR_EMULATOR;
    words.push_back(program);
    return words;
}

Outcome run_built(const std::string& program, const fs::path& dir, const Bytes& input,
                  const std::vector<std::string>& args, unsigned seconds)
{
    std::vector<std::string> words = command_for(program);
    words.insert(words.end(), args.begin(), args.end());
    const std::string first = words.front();
    words.erase(words.begin());
    return run_program(first, dir, input, words, seconds);
}

std::vector<std::string> shell_running(const std::string& script, const std::string& program)
{
    // What follows the script is $0, then "$@".
    std::vector<std::string> args{"-c", script, "sh"};
    const std::vector<std::string> words = command_for(program);
    args.insert(args.end(), words.begin(), words.end());
    return args;
}

}  // namespace skor_test
