#include "dos/dosbox.hpp"

#include "dos_test_config.hpp"
#include "support/run_program.hpp"

namespace skor_test {

namespace fs = std::filesystem;

DosMachine::Ending Dosbox::start(const fs::path& tree) const
{
    // dosbox runs no -c command after a batch, so the batch that ends it is
    // a wrapper of its own.
    write_file(tree / "GO.BAT", "@CALL RUN.BAT\r\n@EXIT\r\n");
    const ScratchDir home;
    // cputype=386 with the normal core: an instruction newer than the 386
    // faults instead of running.
    home.write("dosbox.conf",
               "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[cpu]\ncore=normal\ncputype=386\ncycles=max\n");
    std::vector<std::string> command{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + home.path().string(),
                                     config::DOSBOX, "-conf",
                                     (home.path() / "dosbox.conf").string(), "-c",
                                     "mount " + drive().substr(0, 1) + " " + tree.string()};
    if (floppy_) {
        const std::string letter = floppy_drive().substr(0, 1);
        command.insert(command.end(), {"-c", "imgmount " + letter + " " + floppy_->string() + " -t floppy"});
    }
    command.insert(command.end(), {"-c", drive(), "-c", "GO.BAT"});
    // The start's one limit: a hang is reported here, once, naming it.
    const Outcome o = run_bounded("/usr/bin/env", tree, {}, command, EMULATOR_TIMEOUT);
    fs::remove(tree / "GO.BAT");
    if (!o.limit.empty()) {
        return {o.limit, {}};
    }
    if (o.status != 0) {
        return {"dosbox ended with status " + std::to_string(o.status) + ": " + o.out + o.err, {}};
    }
    return {};
}

}  // namespace skor_test
