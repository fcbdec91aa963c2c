#include "dos/dos_machine.hpp"

#include "dos_test_config.hpp"

namespace skor_test {

namespace fs = std::filesystem;

void DosMachine::lay_out(const fs::path& tree, const DosBatch& batch)
{
    fs::create_directories(tree / RESULTS_FOLDER);
    for (const char* program : {"SKOR.COM", "PLACE.COM", "FAULT.COM", "PROBE.COM"}) {
        fs::copy_file(fs::path(config::DOS_PROGRAMS) / program, tree / program, fs::copy_options::overwrite_existing);
    }
    write_file(tree / "STATUS.BAT", DosBatch::status_batch());
    write_file(tree / "RUN.BAT", batch.text());
}

std::string DosMachine::run(const fs::path& tree, const DosBatch& batch) const
{
    lay_out(tree, batch);
    return verdict(tree, batch, start(tree));
}

std::string DosMachine::verdict(const fs::path& tree, const DosBatch& batch, const Ending& ending) const
{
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

}  // namespace skor_test
