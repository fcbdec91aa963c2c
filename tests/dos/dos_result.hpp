#pragma once

// What a DOS machine's run of RUN.BAT left in the tree's RES folder.

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

/// The tree's folder that the batch writes its results into, and that the
/// cases' input files are put in.
inline constexpr const char* RESULTS_FOLDER = "RES";

/// The files the batch writes into its results folder besides each case's
/// own: the id of the last case begun that writes to the screen, and the
/// mark of its end.
inline constexpr const char* BEGUN_FILE = "BEGUN";
inline constexpr const char* DONE_FILE = "DONE";

/// One case's results.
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
