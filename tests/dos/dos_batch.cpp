#include "dos/dos_batch.hpp"

#include <utility>

namespace skor_test {

namespace fs = std::filesystem;

DosBatch::DosBatch(std::string drive, std::string results) : drive_(std::move(drive)), results_(std::move(results)) {}

void DosBatch::add(const std::string& id, const std::string& command, CaseOutput output, const std::string& folder)
{
    // A case's mark of its start is its output file, which the redirection
    // makes before the command runs; one that writes to the screen leaves a
    // mark of its own. (Each file written costs a run on a floppy time.)
    ids_.push_back(id);
    if (output == CaseOutput::Screen) {
        add_line("ECHO " + id + ">" + results_file(BEGUN_FILE));
    }
    add_line("CD " + (folder.empty() ? "\\" + id : folder));
    add_line(command + (output == CaseOutput::Results ? " >" + output_file(id) : ""));
    add_line("CALL " + drive_ + "\\STATUS.BAT " + results_file(status_file_name(id)));
}

std::string case_id(char letter, std::size_t index)
{
    return letter + std::to_string(1000 + index).substr(1);
}

Bytes DosBatch::text() const
{
    // The batch starts on its own drive, whichever drive called it, so that
    // each case's CD and the programs' paths resolve where the tree is.
    return "@ECHO OFF\r\n" + drive_ + "\r\n" + lines_ + "CD \\\r\nECHO done>" + results_file(DONE_FILE) + "\r\n";
}

Bytes DosBatch::status_batch()
{
    // IF ERRORLEVEL n holds for n and above, so the status is found a digit
    // at a time, the hundreds first, each threshold built from the digits
    // found so far ("IF ERRORLEVEL 2%T%1"). Thresholds over 255 are left
    // out: the shells take them modulo 256. SET and IF keep ERRORLEVEL as
    // the case left it, and only the last line writes a file (redirection on
    // an IF line would create the file even when the IF fails).
    // A DOS shell reads a batch a line at a time from the disk, so 0, 1 and
    // 255, the statuses the program itself ends with, take a short way.
    Bytes batch = "@ECHO OFF\r\nIF ERRORLEVEL 255 GOTO S255\r\nIF ERRORLEVEL 2 GOTO DIGITS\r\n"
                 "IF ERRORLEVEL 1 GOTO S001\r\nECHO S000>%1\r\nGOTO END\r\n:S001\r\nECHO S001>%1\r\nGOTO END\r\n"
                 ":S255\r\nECHO S255>%1\r\nGOTO END\r\n:DIGITS\r\n"
                 "SET H=0\r\nIF ERRORLEVEL 100 SET H=1\r\nIF ERRORLEVEL 200 SET H=2\r\nSET T=0\r\n";
    const auto digit_lines = [&batch](const std::string& known, const std::string& variable, int from, int to,
                                     const std::string& after) {
        for (int digit = from; digit <= to; ++digit) {
            const std::string d = std::to_string(digit);
            batch.append("IF ERRORLEVEL ").append(known).append(d).append(after);
            batch.append(" SET ").append(variable).append("=").append(d).append("\r\n");
        }
    };
    digit_lines("%H%", "T", 1, 5, "0");
    batch += "IF ERRORLEVEL 200 GOTO UNITS\r\n";
    digit_lines("%H%", "T", 6, 9, "0");
    batch += ":UNITS\r\nSET U=0\r\n";
    digit_lines("%H%%T%", "U", 1, 5, "");
    batch += "IF ERRORLEVEL 250 GOTO WRITE\r\n";
    digit_lines("%H%%T%", "U", 6, 9, "");
    batch += ":WRITE\r\nECHO S%H%%T%%U%>%1\r\nSET H=\r\nSET T=\r\nSET U=\r\n:END\r\n";
    return batch;
}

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
    const fs::path results = tree / RESULTS_FOLDER;
    DosResult result;
    result.out = read_file(results / output_file_name(id)).value_or("");
    // What STATUS.BAT writes: "S" and three digits.
    const std::string status = first_line(results / status_file_name(id));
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
    const fs::path results = tree / RESULTS_FOLDER;
    const std::string marked = first_line(results / BEGUN_FILE);
    std::string begun;
    for (const std::string& id : ids) {
        if (id == marked || fs::exists(results / output_file_name(id))) {
            begun = id;
        }
    }
    return begun;
}

}  // namespace skor_test
