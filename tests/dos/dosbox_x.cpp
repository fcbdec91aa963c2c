#include "dos/dosbox_x.hpp"

#include <algorithm>

#include "dos/fat_image.hpp"
#include "support/run_program.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The last `count` lines of `text`.
std::string last_lines(const std::string& text, int count)
{
    size_t from = text.size();
    while (from > 0 && count >= 0) {
        from = text.rfind('\n', from - 1);
        if (from == std::string::npos) {
            return text;
        }
        --count;
    }
    return text.substr(from + 1);
}

// DOSBox-X on `tree` as C: and, when there is one, `floppy` as A:, running
// RUN.BAT from C:. It writes nothing into the real HOME: its HOME is a
// scratch folder, and -defaultconf reads no settings file from it.
DosMachine::Ending run_dosbox_x(const fs::path& c_drive, const fs::path& floppy)
{
    const ScratchDir home;
    // Its time limit, the run's, ends it with SIGKILL: on SIGTERM while a
    // program runs it asks on standard input whether to quit, and at the end
    // of input asks again without end.
    std::vector<std::string> command{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + home.path().string(),
                                     config::DOSBOX_X, "-defaultconf", "-nogui", "-nomenu", "-silent", "-fastlaunch"};
    // cputype=386 with the normal core: an instruction newer than the 386
    // faults instead of running (CPUID hangs the machine in its fault).
    for (const char* setting : {"cpu core=normal", "cpu cputype=386", "cpu cycles=max", "mixer nosound=true",
                                "speaker pcspeaker=false"}) {
        command.insert(command.end(), {"-set", setting});
    }
    if (!floppy.empty()) {
        command.insert(command.end(), {"-c", "imgmount a " + floppy.string() + " -t floppy"});
    }
    command.insert(command.end(), {"-c", "mount c " + c_drive.string(), "-c", "c:", "-c", "RUN.BAT", "-c", "exit"});
    // It logs on standard error: its start-up, and each unhandled fault,
    // many times a second while a program hangs in one (the write limit
    // then ends it). A failure shows the log's last lines; a hang is
    // reported here, once, naming the limit that ended it.
    const Outcome o = run_bounded("/usr/bin/env", home.path(), {}, command, EMULATOR_TIMEOUT);
    if (o.limit.empty() && o.status == 0) {
        return {};
    }
    return {(o.limit.empty() ? "DOSBox-X ended with status " + std::to_string(o.status) : "DOSBox-X " + o.limit) +
                "; its log ends:\n" + last_lines(o.err, 8),
            {}};
}

}  // namespace

DosMachine::Ending DosboxX::start(const fs::path& tree) const
{
    if (layout_ == Layout::HostFolder) {
        return run_dosbox_x(tree, {});
    }
    // The full floppy: everything but the results folder goes onto it. C:
    // holds the results folder and a RUN.BAT that calls the floppy's.
    const ScratchDir work;
    const fs::path image = work.path() / "FULL.IMG";
    const fs::path c_drive = work.path() / "c";
    std::vector<std::string> entries = entries_of(tree);
    std::erase(entries, RESULTS_FOLDER);
    std::string failed = format_floppy(image);
    if (failed.empty()) {
        failed = put_tree(image, tree, {RESULTS_FOLDER});
    }
    if (failed.empty()) {
        failed = fill_up(image);
    }
    if (!failed.empty()) {
        return {failed, {}};
    }
    fs::create_directory(c_drive);
    fs::rename(tree / RESULTS_FOLDER, c_drive / RESULTS_FOLDER);
    write_file(c_drive / "RUN.BAT", "@" + drive() + "\\RUN.BAT\r\n");

    Ending ending = run_dosbox_x(c_drive, image);

    // Whatever happened, bring back what the drives hold of the tree.
    fs::rename(c_drive / RESULTS_FOLDER, tree / RESULTS_FOLDER);
    const std::string back = bring_back(image, entries, tree);
    if (ending.problem.empty()) {
        ending.problem = back;
    }
    return ending;
}

}  // namespace skor_test
