#include "dos/mtools.hpp"

namespace skor_test {

Outcome mtools_outcome(const std::filesystem::path& dir, const std::vector<std::string>& command)
{
    // mtools would refuse an image whose size is not one of a real floppy's.
    std::vector<std::string> args{"MTOOLS_SKIP_CHECK=1"};
    args.insert(args.end(), command.begin(), command.end());
    return run_program("/usr/bin/env", dir, {}, args);
}

std::string run_mtools(const std::filesystem::path& dir, const std::vector<std::string>& command)
{
    const Outcome o = mtools_outcome(dir, command);
    if (o.status == 0) {
        return {};
    }
    std::string line;
    for (const auto& arg : command) {
        line += arg + " ";
    }
    return line + "failed (" + std::to_string(o.status) + "): " + o.out + o.err;
}

}  // namespace skor_test
