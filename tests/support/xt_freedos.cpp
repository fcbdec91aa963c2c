#include "support/xt_freedos.hpp"

#include "support/fat_image.hpp"
#include "support/mame.hpp"
#include "support/suite_checks.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The XT ROM folder's files under the names MAME looks for: the XT BIOS for
// both machines, and the font for the CGA card.
void link_roms(const fs::path& roms)
{
    for (const auto& [rom, file] : {std::pair{"pc/pcxtbios31.rom", XT_BIOS}, {"pcv20/peterv203.75.bin", XT_BIOS},
                                    {"cga/5788005.u33", XT_FONT}}) {
        fs::create_directories((roms / rom).parent_path());
        fs::create_symlink(fs::absolute(fs::path(XT_ROMS) / file), roms / rom);
    }
}

}  // namespace

DosMachine::Ending XtFreeDos::start(const fs::path& tree) const
{
    for (const SuiteCheck* check : {&check_boot_floppy(), &check_xt_roms()}) {
        if (!check->problem.empty()) {
            return {check->problem, {}};
        }
    }
    const ScratchDir work;
    const fs::path boot = work.path() / "BOOT.IMG";
    fs::copy_file(FREEDOS_IMAGE, boot);
    fs::permissions(boot, fs::perms::owner_write, fs::perm_options::add);
    link_roms(work.path() / "roms");

    // The floppy's own CONFIG.SYS loads HIMEM, which an 8088 cannot run. The
    // batch's end shows on the screen as a line of its own.
    const std::string end_mark = "== SKOR: batch done ==";
    const ScratchDir system_files;
    system_files.write("CONFIG.SYS", "FILES=20\r\nBUFFERS=20\r\nSHELL=A:\\COMMAND.COM A:\\ /E:512 /P\r\n");
    system_files.write("AUTOEXEC.BAT", "@ECHO OFF\r\nA:\r\nCALL A:\\RUN.BAT\r\nECHO " + end_mark + "\r\n");
    const std::vector<std::string> entries = entries_of(tree);
    for (const fs::path& from : {system_files.path(), tree}) {
        if (std::string failed = put_tree(boot, from); !failed.empty()) {
            return {failed, {}};
        }
    }

    const fs::path ended = work.path() / "ended.txt";
    const fs::path stopped = work.path() / "stopped.txt";
    constexpr int emulated_seconds = 240;
    std::vector<std::string> options{"-bios", system_ == "pc" ? "v31" : "v375", "-isa3:fdc_xt:fdc:0", "35dd",
                                     "-flop1", boot.string()};
    const std::vector<std::string> slots = empty_slots({2, 4, 5});
    options.insert(options.end(), slots.begin(), slots.end());
    const MameOutcome mame = run_mame(work.path(), work.path() / "roms", system_, options, "xt_freedos.lua",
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
