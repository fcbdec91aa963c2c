#include "support/scratch.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace skor_test {

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "skor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<Bytes> read_file(const std::filesystem::path& path)
{
    if (!std::filesystem::is_regular_file(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes crlf(const Bytes& text)
{
    Bytes converted;
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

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

Bytes record_bytes(const std::string& name, std::uint32_t score)
{
    Bytes record(24, '\0');
    record.replace(0, name.size(), name);
    for (int i = 0; i < 4; ++i) {
        record[20 + i] = static_cast<char>((score >> (8 * i)) & 0xFF);
    }
    return record;
}

Bytes seeded_table()
{
    Bytes table;
    for (std::uint32_t score = 10000; score >= 1000; score -= 1000) {
        table += record_bytes("", score);
    }
    return table;
}

Bytes seeded_listing()
{
    std::ostringstream listing;
    for (int score = 10000; score >= 1000; score -= 1000) {
        listing << ' ' << score << '\n';
    }
    return listing.str();
}

}  // namespace skor_test
