#pragma once

// The DOS run format, both sides of it: RUN.BAT, the batch a DOS machine
// runs from its own drive, each case in a folder of its own, and what that
// batch leaves in the tree's results folder, read back here. What the batch
// writes and what is read back are named once, below.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

/// The tree's folder that the batch writes its results into, and that the
/// cases' input files are put in.
inline constexpr const char* RESULTS_FOLDER = "RES";

/// The files of the results folder: each case's standard output and exit
/// status, the id of the last case begun that writes to the screen, and
/// the mark of the batch's end.
inline std::string output_file_name(const std::string& id) { return id + ".OUT"; }
inline std::string status_file_name(const std::string& id) { return id + ".ST"; }
inline constexpr const char* BEGUN_FILE = "BEGUN";
inline constexpr const char* DONE_FILE = "DONE";

/// A case's id, an 8.3 name for its folder and its results: `letter`, then
/// `index` (its row's in its table) in three digits.
std::string case_id(char letter, std::size_t index);

/// Where a case's standard output goes.
enum class CaseOutput : std::uint8_t { Results, Screen };

class DosBatch {
public:
    /// A batch for a machine that has the tree on `drive` ("C:") and the
    /// results folder at `results` (a DOS path).
    DosBatch(std::string drive, std::string results);

    /// Runs `command` in \<id> (an 8.3 name) of the drive, or in `folder`
    /// when one is given.
    void add(const std::string& id, const std::string& command, CaseOutput output = CaseOutput::Results,
             const std::string& folder = {});

    /// A line of the batch as it is.
    void add_line(const std::string& line) { lines_ += line + "\r\n"; }

    /// The DOS path of `file` in the results folder, where a case's input
    /// file is put (as the tree's RESULTS_FOLDER / file).
    std::string results_file(const std::string& file) const { return results_ + "\\" + file; }

    /// The DOS path of the file that holds case `id`'s output.
    std::string output_file(const std::string& id) const { return results_file(output_file_name(id)); }

    /// The DOS drive that holds the tree.
    const std::string& drive() const { return drive_; }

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

/// One case's results, as the batch left them in `tree`.
struct DosResult {
    Bytes out;
    int status = -1;  // 0 to 255; -1: the batch never got to write it
};
DosResult dos_result(const std::filesystem::path& tree, const std::string& id);

/// True when the batch ran to its last line.
bool dos_batch_finished(const std::filesystem::path& tree);

/// The id of the last of `ids` (the batch's cases, in order) that the
/// batch began: the last with its output file or its mark; empty before
/// the first.
std::string last_case_begun(const std::filesystem::path& tree, const std::vector<std::string>& ids);

}  // namespace skor_test
