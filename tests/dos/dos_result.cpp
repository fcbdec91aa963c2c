#include "dos/dos_result.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The first line of a results file, without its line end.
std::string first_line(const fs::path& file)
{
    const Bytes text = read_file(file).value_or("");
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

DosResult dos_result(const fs::path& tree, const std::string& id)
{
    DosResult result;
    result.out = read_file(tree / RESULTS_FOLDER / (id + ".OUT")).value_or("");
    // "S" and three digits.
    const std::string status = first_line(tree / RESULTS_FOLDER / (id + ".ST"));
    if (status.size() == 4 && status[0] == 'S' && status.find_first_not_of("0123456789", 1) == std::string::npos) {
        result.status = std::stoi(status.substr(1));
    }
    return result;
}

bool dos_batch_finished(const fs::path& tree)
{
    return fs::is_regular_file(tree / RESULTS_FOLDER / DONE_FILE);
}

std::string last_case_begun(const fs::path& tree, const std::vector<std::string>& ids)
{
    const std::string marked = first_line(tree / RESULTS_FOLDER / BEGUN_FILE);
    std::string begun;
    for (const std::string& id : ids) {
        if (id == marked || fs::exists(tree / RESULTS_FOLDER / (id + ".OUT"))) {
            begun = id;
        }
    }
    return begun;
}

}  // namespace skor_test
