#pragma once

// A DOS machine for the tests, and a run of a batch of cases on one.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dos/dos_batch.hpp"
#include "support/scratch.hpp"

namespace skor_test {

/// What a test needs from outside the project, by the names of the needs:
/// the programs of tests/dos/needs.txt and the test data of
/// tests/dos_suites.cmake (see dos/needs.hpp).
using Needs = std::vector<std::string>;

/// Seconds any one start of an emulator may take before it counts as hung.
inline constexpr int EMULATOR_TIMEOUT = 240;

/// A DOS machine that runs a batch in one start. It is handed a host folder
/// to lay out as its drive, with the batch; afterwards the folder holds what
/// the drive holds, RES with each case's results among it.
class DosMachine {
public:
    virtual ~DosMachine() = default;

    /// How a start of the machine ended.
    struct Ending {
        std::string problem;  // empty: the machine ended by itself
        std::string screen;   // its last screen, where it can be read
    };

    /// The machine's name, for messages.
    virtual std::string name() const = 0;

    /// What a run on the machine needs.
    virtual Needs needs() const = 0;

    /// The DOS drive that holds the tree ("C:").
    virtual std::string drive() const = 0;

    /// The DOS drive of the floppy image the machine was given, used in
    /// place; empty when it was given none.
    virtual std::string floppy_drive() const { return {}; }

    /// The batch's results folder, a DOS path; the host side finds it as the
    /// tree's RESULTS_FOLDER afterwards.
    virtual std::string results() const { return drive() + "\\" + RESULTS_FOLDER; }

    /// An empty batch for this machine.
    DosBatch batch() const { return {drive(), results()}; }

    /// Lays out the DOS programs of the build in `tree` with `batch` as its
    /// RUN.BAT, runs it, and brings the drive back into `tree`. Empty when
    /// the batch ran to its end; otherwise what went wrong, with the last
    /// case the batch began and, where the machine's screen can be read,
    /// what it showed.
    std::string run(const std::filesystem::path& tree, const DosBatch& batch) const;

private:
    /// Starts the machine on the laid-out `tree`'s RUN.BAT and brings the
    /// drive back into `tree`, whatever happened.
    virtual Ending start(const std::filesystem::path& tree) const = 0;
};

/// Lays out cases: their folders in the tree, their commands in the batch.
using LayOut = std::function<void(const std::filesystem::path& tree, DosBatch& batch)>;

/// A machine's run of the cases that a LayOut lays out, in a scratch folder
/// of its own, made the first time its results are asked for and kept from
/// then on: the cases of a suite share one start of the machine. A lay-out
/// or a run that throws is the run's failure, which each case reads.
class BatchRun {
public:
    BatchRun(const DosMachine& machine, LayOut lay_out);

    /// The machine the cases run on.
    const DosMachine& machine() const { return machine_; }

    /// The drive as the machine left it.
    const std::filesystem::path& tree() const { return done().tree; }
    /// Empty when the batch ran to its end (see DosMachine::run).
    const std::string& failure() const { return done().failure; }
    DosResult result(const std::string& id) const { return dos_result(tree(), id); }

private:
    struct Done {
        ScratchDir root;
        std::filesystem::path tree;
        std::string failure;
    };
    const Done& done() const;
    /// The failure of the run in `tree`, a throw's included.
    std::string lay_out_and_run(const std::filesystem::path& tree) const;

    const DosMachine& machine_;
    LayOut lay_out_;
    mutable std::unique_ptr<Done> done_;
};

/// A row of a table of DOS cases as a test's parameter: the run it is a
/// case of, its index in its table (with the table's letter, case_id(letter,
/// index) names its folder and results) and its name, which names the test.
struct DosRow {
    const BatchRun* run;
    std::size_t index;
    std::string name;

    std::string id(char letter) const { return case_id(letter, index); }
};

inline void PrintTo(const DosRow& row, std::ostream* os) { *os << row.name; }

/// The rows of `cases` (a table whose rows have a `name`) that `keep`
/// keeps, as cases of `run`.
template <typename Cases, typename Keep>
std::vector<DosRow> dos_rows(const BatchRun& run, const Cases& cases, Keep keep)
{
    std::vector<DosRow> rows;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (keep(cases[i])) {
            rows.push_back({&run, i, cases[i].name});
        }
    }
    return rows;
}

template <typename Cases>
std::vector<DosRow> dos_rows(const BatchRun& run, const Cases& cases)
{
    return dos_rows(run, cases, [](const auto&) { return true; });
}

}  // namespace skor_test
