#include "support/run_program.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace skor_test {

Outcome run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                    const Bytes& input, const std::vector<std::string>& args, unsigned seconds)
{
    // Standard streams go through files beside the folder rather than pipes:
    // no deadlock however much either side writes.
    ScratchDir io;
    io.write("in", input);
    const auto in_path = io.path() / "in";
    const auto out_path = io.path() / "out";
    const auto err_path = io.path() / "err";

    std::vector<std::string> argv_strings{program.string()};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argv_strings.size() + 1);
    for (auto& arg : argv_strings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        const int in = open(in_path.c_str(), O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        alarm(seconds);  // a program that hangs fails its test instead of the suite
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wait_status = 0;
    if (waitpid(pid, &wait_status, 0) != pid) {
        throw std::runtime_error("waitpid failed");
    }
    Outcome outcome;
    outcome.out = read_file(out_path).value_or("");
    outcome.err = read_file(err_path).value_or("");
    outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return outcome;
}

}  // namespace skor_test
