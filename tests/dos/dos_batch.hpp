#pragma once

// RUN.BAT, the batch a DOS machine runs, from its own drive: each case in a
// folder of its own,
// its console output and exact exit status written to the machine's
// results folder, a mark of each case it begins, and a last line that says it ran to
// its end.

#include <cstddef>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

class DosMachine;

/// A case's id, an 8.3 name for its folder and its results: `letter`, then
/// `index` in three digits.
std::string case_id(char letter, std::size_t index);

/// Where a case's standard output goes.
enum class CaseOutput { Results, Screen };

class DosBatch {
public:
    /// A batch for `machine`, whose results folder it writes to.
    explicit DosBatch(const DosMachine& machine);

    /// Runs `command` in \<id> (an 8.3 name) of the drive, or in `folder`
    /// when one is given.
    void add(const std::string& id, const std::string& command, CaseOutput output = CaseOutput::Results,
             const std::string& folder = {});

    /// The DOS path of the file that holds case `id`'s output.
    std::string output_file(const std::string& id) const;

    /// A line of the batch as it is.
    void add_line(const std::string& line) { lines_ += line + "\r\n"; }

    /// RUN.BAT itself.
    Bytes text() const;

    /// The ids of its cases, in the order they run.
    const std::vector<std::string>& ids() const { return ids_; }

    /// STATUS.BAT, which RUN.BAT calls after each case: it writes the exit
    /// status to the file its argument names.
    static Bytes status_batch();

private:
    std::string drive_;
    std::string results_;
    Bytes lines_;
    std::vector<std::string> ids_;
};

}  // namespace skor_test
