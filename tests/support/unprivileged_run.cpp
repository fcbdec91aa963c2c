#include "support/unprivileged_run.hpp"

#include <unistd.h>

#include <stdexcept>

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// Debian's nobody and nogroup.
constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

// lchown: a link to a device is handed over itself, never what it names.
void hand_over(const fs::path& path)
{
    if (lchown(path.c_str(), NOBODY, NOGROUP) != 0) {
        throw std::runtime_error("cannot hand " + path.string() + " to nobody");
    }
}

}  // namespace

Outcome run_built_unprivileged(const std::string& program, const fs::path& dir, const std::vector<std::string>& args)
{
    if (geteuid() != 0) {
        return run_built(program, dir, {}, args);
    }
    hand_over(dir);
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        hand_over(entry.path());
    }
    // The build folder may lie where nobody cannot reach it (a checkout in
    // root's home), so the program runs from a copy in a folder of its own.
    const ScratchDir bin;
    const fs::path copy = bin.path() / fs::path(program).filename();
    fs::copy_file(program, copy);
    hand_over(bin.path());
    std::vector<std::string> words{"--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    const std::vector<std::string> command = command_for(copy.string());
    words.insert(words.end(), command.begin(), command.end());
    words.insert(words.end(), args.begin(), args.end());
    return run_program("/usr/bin/setpriv", dir, {}, words);
}

}  // namespace skor_test
