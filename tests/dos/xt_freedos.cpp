#include "dos/xt_freedos.hpp"

#include "dos/fat_image.hpp"
#include "dos/mame.hpp"
#include "dos/xt_machines.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The CGA character ROM made from the XT BIOS: each of its four 2 KB banks
// is GLaBIOS's font of the first 128 characters (1,024 bytes at F000:FA6E)
// followed by 1,024 zero bytes.
Bytes font_from_bios(const Bytes& bios)
{
    constexpr size_t font_at = 0x1A6E;
    constexpr size_t font_size = 1024;
    const Bytes bank = bios.substr(font_at, font_size) + Bytes(font_size, '\0');
    return bank + bank + bank + bank;
}

// The XT ROM folder's files under the names MAME looks for: the XT BIOS for
// both machines, and for the CGA card the folder's font, or one made from
// the BIOS where the folder has none.
void lay_out_roms(const fs::path& roms)
{
    const fs::path folder = fs::absolute(config::XT_ROMS);
    for (const XtMachine& machine : XT_MACHINES) {
        fs::create_directories((roms / machine.bios_rom).parent_path());
        fs::create_symlink(folder / config::XT_BIOS, roms / machine.bios_rom);
    }
    const fs::path font = roms / "cga" / "5788005.u33";
    fs::create_directories(font.parent_path());
    if (fs::is_regular_file(folder / config::XT_FONT)) {
        fs::create_symlink(folder / config::XT_FONT, font);
    } else {
        write_file(font, font_from_bios(read_file(folder / config::XT_BIOS).value_or("")));
    }
}

}  // namespace

DosMachine::Ending XtFreeDos::start(const fs::path& tree) const
{
    const ScratchDir work;
    const fs::path boot = work.path() / "BOOT.IMG";
    copy_floppy(config::FREEDOS_IMAGE, boot);
    lay_out_roms(work.path() / "roms");

    // The floppy's own CONFIG.SYS loads HIMEM, which an 8088 cannot run. The
    // batch's end shows on the screen as a line of its own.
    const std::string end_mark = "== SKOR: batch done ==";
    const ScratchDir system_files;
    system_files.write("CONFIG.SYS", "FILES=20\r\nBUFFERS=20\r\nSHELL=A:\\COMMAND.COM A:\\ /E:512 /P\r\n");
    system_files.write("AUTOEXEC.BAT", "@ECHO OFF\r\nCALL " + drive() + "\\RUN.BAT\r\nECHO " + end_mark + "\r\n");
    const std::vector<std::string> entries = entries_of(tree);
    for (const fs::path& from : {system_files.path(), tree}) {
        if (std::string failed = put_tree(boot, from); !failed.empty()) {
            return {failed, {}};
        }
    }

    const fs::path ended = work.path() / "ended.txt";
    const fs::path stopped = work.path() / "stopped.txt";
    constexpr int emulated_seconds = 240;
    std::vector<std::string> options{"-bios", machine_.bios, "-isa3:fdc_xt:fdc:0", "35dd", "-flop1", boot.string()};
    const std::vector<std::string> slots = empty_slots({2, 4, 5});
    options.insert(options.end(), slots.begin(), slots.end());
    const MameOutcome mame = run_mame(work.path(), work.path() / "roms", machine_.system, options, "xt_freedos.lua",
                                      {{"END_MARK", end_mark}, {"ENDED_FILE", ended.string()},
                                       {"STOPPED_FILE", stopped.string()}},
                                      emulated_seconds);

    // Whatever happened, bring back what the floppy holds of the tree.
    const std::string back = bring_back(boot, entries, tree);
    if (!mame.problem.empty()) {
        return {mame.problem, read_file(stopped).value_or("")};
    }
    if (!fs::exists(ended)) {
        return {"the batch did not get to its end in " + std::to_string(emulated_seconds) + " emulated seconds",
                read_file(stopped).value_or("")};
    }
    return {back, {}};
}

}  // namespace skor_test
