#pragma once

// A DOS machine for the tests, and what every machine's run has in common.

#include <filesystem>
#include <string>

#include "dos/dos_batch.hpp"
#include "dos/dos_result.hpp"
#include "support/scratch.hpp"

namespace skor_test {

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

    /// The DOS drive that holds the tree ("C:").
    virtual std::string drive() const = 0;

    /// The DOS drive of the floppy image the machine was given, used in
    /// place; empty when it was given none.
    virtual std::string floppy_drive() const { return {}; }

    /// The batch's results folder, a DOS path; the host side finds it as the
    /// tree's RESULTS_FOLDER afterwards.
    virtual std::string results() const { return drive() + "\\" + RESULTS_FOLDER; }

    /// The DOS path of `file` in the results folder, where a case's input
    /// file is put (as the tree's RESULTS_FOLDER / file).
    std::string results_file(const std::string& file) const { return results() + "\\" + file; }

    /// Lays out the DOS programs of the build in `tree` with `batch` as its
    /// RUN.BAT, runs it, and brings the drive back into `tree`. Empty when
    /// the batch ran to its end; otherwise what went wrong, with the last
    /// case the batch began and, where the machine's screen can be read,
    /// what it showed.
    std::string run(const std::filesystem::path& tree, const DosBatch& batch) const;

protected:
    /// Starts the machine on the laid-out `tree`'s RUN.BAT and brings the
    /// drive back into `tree`, whatever happened.
    virtual Ending start(const std::filesystem::path& tree) const = 0;

    /// `run`'s verdict on a start of `batch` that has ended.
    std::string verdict(const std::filesystem::path& tree, const DosBatch& batch, const Ending& ending) const;

    /// The tree laid out as `run` lays it out.
    static void lay_out(const std::filesystem::path& tree, const DosBatch& batch);
};

}  // namespace skor_test
