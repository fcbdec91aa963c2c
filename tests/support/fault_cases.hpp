#pragma once

#include <string>
#include <vector>

#include "support/place_cases.hpp"
#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace skor_test {

// What the fault tests share between the host and the DOS machines: the
// scenarios, the files each run starts from, and what a run must leave when
// one of its file calls fails.

/// One file call of a recorded run.
struct FileCall {
    std::string kind;  // open, seek, read, write or close
    std::string file;  // "top.dat" or "ayar.opt"
    int ordinal;       // among the calls of its kind, from 1
};

/// The three runs whose calls are failed in turn: no entry, an entry in the
/// middle, an entry in the last place.
const std::vector<PlaceCase>& fault_scenarios();

/// What "top.dat" and "ayar.opt" hold before each run: a table of old
/// entries followed by bytes that are not the table's, and a settings file
/// longer than its word.
Bytes fault_table_before();
Bytes fault_settings_before();

/// A run with one call failed, as it ended.
struct FaultOutcome {
    Bytes out;  // with '\n' line ends
    int status;
    Bytes table;
    Bytes settings;
};

/// Checks `run`, made with `failed` failed, against what scenario `c` must
/// do then. `calls` is the whole recorded run.
void expect_fault_outcome(const PlaceCase& c, const std::vector<FileCall>& calls, const FileCall& failed,
                          const FaultOutcome& run);

}  // namespace skor_test
