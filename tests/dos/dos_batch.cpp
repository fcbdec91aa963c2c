#include "dos/dos_batch.hpp"

#include "dos/dos_machine.hpp"
#include "dos/dos_result.hpp"

namespace skor_test {

DosBatch::DosBatch(const DosMachine& machine) : drive_(machine.drive()), results_(machine.results()) {}

void DosBatch::add(const std::string& id, const std::string& command, CaseOutput output, const std::string& folder)
{
    // A case's mark of its start is its output file, which the redirection
    // makes before the command runs; one that writes to the screen leaves a
    // mark of its own. (Each file written costs a run on a floppy time.)
    ids_.push_back(id);
    if (output == CaseOutput::Screen) {
        add_line("ECHO " + id + ">" + results_ + "\\" + BEGUN_FILE);
    }
    add_line("CD " + (folder.empty() ? "\\" + id : folder));
    add_line(command + (output == CaseOutput::Results ? " >" + output_file(id) : ""));
    add_line("CALL " + drive_ + "\\STATUS.BAT " + results_ + "\\" + id + ".ST");
}

std::string case_id(char letter, std::size_t index)
{
    return letter + std::to_string(1000 + index).substr(1);
}

std::string DosBatch::output_file(const std::string& id) const
{
    return results_ + "\\" + id + ".OUT";
}

Bytes DosBatch::text() const
{
    // The batch starts on its own drive, whichever drive called it, so that
    // each case's CD and the programs' paths resolve where the tree is.
    return "@ECHO OFF\r\n" + drive_ + "\r\n" + lines_ + "CD \\\r\nECHO done>" + results_ + "\\" + DONE_FILE + "\r\n";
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

}  // namespace skor_test
