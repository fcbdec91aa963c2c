#include "dos/dos_machine.hpp"

#include <utility>

#include "dos_test_config.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The DOS programs of the build and the two batches, in `tree`.
void lay_out_programs(const fs::path& tree, const DosBatch& batch)
{
    fs::create_directories(tree / RESULTS_FOLDER);
    for (const char* program : {"SKOR.COM", "PLACE.COM", "FAULT.COM", "PROBE.COM"}) {
        fs::copy_file(fs::path(config::DOS_PROGRAMS) / program, tree / program, fs::copy_options::overwrite_existing);
    }
    write_file(tree / "STATUS.BAT", DosBatch::status_batch());
    write_file(tree / "RUN.BAT", batch.text());
}

}  // namespace

std::string DosMachine::run(const fs::path& tree, const DosBatch& batch) const
{
    lay_out_programs(tree, batch);
    const Ending ending = start(tree);
    if (ending.problem.empty() && dos_batch_finished(tree)) {
        return {};
    }
    std::string text = name() + ": " + (ending.problem.empty() ? "stopped before the end of its batch" : ending.problem);
    const std::string begun = last_case_begun(tree, batch.ids());
    text += begun.empty() ? "; no case begun" : "; the last case begun: " + begun;
    if (!ending.screen.empty()) {
        text += "; its screen:\n" + ending.screen;
    }
    return text;
}

BatchRun::BatchRun(const DosMachine& machine, LayOut lay_out) : machine_(machine), lay_out_(std::move(lay_out)) {}

std::string BatchRun::lay_out_and_run(const fs::path& tree) const
{
    const char* step = "its lay-out";
    try {
        fs::create_directories(tree / RESULTS_FOLDER);
        DosBatch batch = machine_.batch();
        lay_out_(tree, batch);
        step = "its run";
        return machine_.run(tree, batch);
    } catch (const std::exception& e) {
        return machine_.name() + ": the batch did not run: " + step + " threw " + e.what();
    } catch (...) {
        return machine_.name() + ": the batch did not run: " + step + " threw something other than an exception";
    }
}

const BatchRun::Done& BatchRun::done() const
{
    // Kept only once it holds the run's verdict, a throw's included: every
    // row of the batch then reads why, and none a run that never happened.
    if (!done_) {
        auto run = std::make_unique<Done>();
        run->tree = run->root.path() / "drive";
        run->failure = lay_out_and_run(run->tree);
        done_ = std::move(run);
    }
    return *done_;
}

}  // namespace skor_test
