// The DOS steps of the manuals, run as they give them. The lines SKOR.TXT
// gives for the prompt are typed at the prompt of FreeDOS and of MS-DOS
// through qemu's monitor, where the shell expands them as a person's typing is expanded,
// not as a batch file's: SKOR run on the floppy, the try in a folder of its
// own with SKOR.COM copied there, the floppy's PATH line, the exit status
// asked at the prompt and the copy deleted again. The README's boot floppy
// lines set up FreeDOS's package installer (FDINST16 for the manuals'
// FDINST, with the same words), and SKOR.ZIP is installed and removed with
// it, into the empty installation's folder those lines make and into one
// that holds another package, each listed by DOS itself before, between and
// after and compared on the host byte for byte at the end. The batch
// example runs from a batch file for each status SKOR ends with.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/dos_prompt.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/msdos_qemu.hpp"
#include "dos/needs.hpp"
#include "dos_test_config.hpp"
#include "support/dos_text.hpp"
#include "support/fixtures.hpp"
#include "support/manual_steps.hpp"
#include "support/run_program.hpp"
#include "support/scratch.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// A folder's entries below it, each a relative DOS path, with its bytes, or
// none for a folder.
using Snapshot = std::map<std::string, std::optional<Bytes>>;

std::string dos_path(const fs::path& relative)
{
    std::string path = relative.generic_string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A DOS path relative to the drive's root, as a host path below the tree.
fs::path dos_path_on_host(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

Snapshot snapshot(const fs::path& folder)
{
    Snapshot entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        entries[dos_path(fs::relative(e.path(), folder))] =
            e.is_directory() ? std::nullopt : read_file(e.path());
    }
    return entries;
}

// The names of the entries that `a` and `b` do not hold alike.
std::vector<std::string> differences(const Snapshot& a, const Snapshot& b)
{
    std::vector<Snapshot::value_type> apart;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(apart));
    std::vector<std::string> differing;
    for (const auto& [name, bytes] : apart) {
        if (differing.empty() || differing.back() != name) {
            differing.push_back(name);
        }
    }
    return differing;
}

std::vector<std::string> names(const Snapshot& entries)
{
    std::vector<std::string> all;
    for (const auto& [name, bytes] : entries) {
        all.push_back(name);
    }
    return all;
}

std::vector<std::string> plus(std::vector<std::string> some, const std::vector<std::string>& more)
{
    some.insert(some.end(), more.begin(), more.end());
    std::sort(some.begin(), some.end());
    return some;
}

// What `DIR /S /B` printed of `folder` (a DOS path), relative to it and
// sorted.
std::vector<std::string> dir_listing(const Bytes& out, const std::string& folder)
{
    std::vector<std::string> listed;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        line.erase(line.find_last_not_of(" \r") + 1);
        if (!line.empty()) {
            listed.push_back(line.starts_with(folder + "\\") ? line.substr(folder.size() + 1) : "outside: " + line);
        }
    }
    std::sort(listed.begin(), listed.end());
    return listed;
}

std::string shown(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& name : entries) {
        text += "\n    " + name;
    }
    return text;
}

// An installation's folder with another package in it, as FreeDOS lays one
// out.
void make_installation(const fs::path& folder)
{
    for (const char* file : {"APPINFO/OTHER.LSM", "BIN/OTHER.COM", "DOC/OTHER/OTHER.TXT", "SOURCE/OTHER/SOURCES.ZIP"}) {
        fs::create_directories((folder / file).parent_path());
        write_file(folder / file, std::string("not ours: ") + file + "\r\n");
    }
}

// A step's lines as a batch file; `installer` stands for the manuals' FDINST.
Bytes step_batch(const Lines& lines, const std::string& installer = {})
{
    Bytes batch;
    for (const std::string& line : lines) {
        batch += (!installer.empty() && line.starts_with("FDINST ") ? installer + line.substr(6) : line) + "\r\n";
    }
    return batch;
}

// The step `name`, which the four manuals give alike; its lines.
Lines step(const std::string& name)
{
    const ManualStep s = manual_step(name);
    EXPECT_EQ(s.problem, "") << name;
    return s.lines;
}

// The boot floppy's lines set DOSDIR to the installation's folder they
// make; the same line with another folder serves each other case.
constexpr char SET_DOSDIR[] = "SET DOSDIR=";

std::string dosdir_of(const Lines& lines)
{
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with(SET_DOSDIR); });
    return line == lines.end() ? "" : line->substr(std::string(SET_DOSDIR).size());
}

// The boot floppy's SET DOSDIR= line with `folder` on `drive` instead.
std::string set_dosdir(const std::string& drive, const std::string& folder)
{
    return SET_DOSDIR + drive + "\\" + folder;
}

// The installations: the one the boot floppy's lines make, empty, and one
// below the root of the drive with another package in it.
constexpr char BY_INSTALLER[] = "PM\\FDOS";
const std::vector<std::string> INSTALLED{"APPINFO\\SKOR.LSM", "BIN\\SKOR.COM", "DOC\\SKOR", "DOC\\SKOR\\LICENSE.TXT",
                                         "DOC\\SKOR\\SKOR.TXT", "DOC\\SKOR\\SKOR_TR.TXT"};
const std::vector<std::string> INSTALLER_BOOKKEEPING{"PACKAGES", "PACKAGES\\SKOR.LST"};

// Its cases hold SKOR.ZIP, with the complete sources, four times over: a
// 2.88 MB floppy leaves the sources room to grow.
const FreeDos freedos(FreeDosDisks::data_floppy(2880));

// Runs a step's batch, kept in its case folder, in `folder` (the case
// folder when none is given) under a shell of its own, which hands the
// output's redirection on to the programs it starts (a CALL's does not
// reach the batch it calls). What that shell's own commands print is lost
// there; the folder's listings show what they did.
void add_step(const fs::path& tree, DosBatch& batch, const std::string& id, const Bytes& step,
              const std::string& folder = {})
{
    fs::create_directories(tree / id);
    write_file(tree / id / "STEP.BAT", step);
    batch.add(id, "%COMSPEC% /C " + batch.drive() + "\\" + id + "\\STEP.BAT", CaseOutput::Results, folder);
}

void add_listing(DosBatch& batch, const std::string& id) { batch.add(id, "DIR /S /B %DOSDIR%", CaseOutput::Results, "\\"); }

// The installation with another package, as the host laid it out before
// the machine ran, made again in a folder of its own: the same function
// makes the same bytes.
const Snapshot& laid_out()
{
    static const Snapshot before = [] {
        const ScratchDir again;
        make_installation(again.path());
        return snapshot(again.path());
    }();
    return before;
}

// The install and the removal in each kind of installation, as the
// manuals give them. The drive's root holds what the README's floppy made
// with mtools holds, SKOR.ZIP and FDINST16.
const BatchRun install_and_removal(freedos, [](const fs::path& tree, DosBatch& batch) {
    const std::string drive = freedos.drive();
    fs::copy_file(config::FDINST, tree / "FDINST16.EXE");
    fs::copy_file(fs::path(config::DOS_PROGRAMS) / "SKOR.ZIP", tree / "SKOR.ZIP");

    make_installation(tree / dos_path_on_host(BY_INSTALLER));

    // The boot floppy's lines as they stand, at the root: DOSDIR is the
    // empty folder they make.
    const Lines boot_floppy = step("dos-boot-floppy");
    batch.add_line("CD \\");
    for (const std::string& line : boot_floppy) {
        batch.add_line(line);
    }
    add_listing(batch, "E0");
    add_step(tree, batch, "EINST", step_batch(step("dos-install"), "FDINST16"), "\\");
    add_listing(batch, "E1");
    add_step(tree, batch, "EREM", step_batch(step("dos-remove"), "FDINST16"), "\\");
    add_listing(batch, "E2");

    batch.add_line(set_dosdir(drive, BY_INSTALLER));
    add_listing(batch, "PM0");
    add_step(tree, batch, "PMINST", step_batch(step("dos-install"), "FDINST16"), "\\");
    add_listing(batch, "PM1");
    add_step(tree, batch, "PMREM", step_batch(step("dos-remove"), "FDINST16"), "\\");
    add_listing(batch, "PM2");

});

// FreeDOS, and on the host FDINST16.
class FreeDosManual : public DosTest {
protected:
    Needs needs() const override { return with(freedos.needs(), {"fdinst"}); }
};

TEST_F(FreeDosManual, BootFloppyLinesSetUpTheInstallerOnTheDrive)
{
    const Lines lines = step("dos-boot-floppy");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), freedos.drive()) << "the lines start on the drive of SKOR.ZIP and FDINST16";
    EXPECT_EQ(dosdir_of(lines), freedos.drive() + "\\FDOS");
}

// Each kind of installation through the installer: the boot floppy's empty
// one and one that holds another package. The sources stay out, as the
// lines' configuration says; the installer's own folder stays, empty, and
// so does every folder that held more than SKOR's files.
TEST_F(FreeDosManual, PackageInstallerInstallsAndRemoves)
{
    const BatchRun& dos = install_and_removal;
    ASSERT_EQ(dos.failure(), "");
    struct Installation {
        const char* id;
        std::string folder;  // a DOS path
        Snapshot before;
        bool laid_out;  // by the host, which then compares it byte for byte
    };
    const Installation installations[] = {
        {"E", dosdir_of(step("dos-boot-floppy")), {}, false},
        {"PM", freedos.drive() + "\\" + BY_INSTALLER, laid_out(), true},
    };
    for (const Installation& at : installations) {
        const std::string id = at.id;
        const std::string& folder = at.folder;
        SCOPED_TRACE(folder);
        const std::vector<std::string> listed_before = dir_listing(dos.result(id + "0").out, folder);
        const std::vector<std::string> listed_between = dir_listing(dos.result(id + "1").out, folder);
        const std::vector<std::string> listed_after = dir_listing(dos.result(id + "2").out, folder);
        const std::string steps = "\nthe install printed:\n" + dos.result(id + "INST").out +
                                  "the removal printed:\n" + dos.result(id + "REM").out;

        EXPECT_EQ(listed_before, names(at.before)) << shown(listed_before);
        std::vector<std::string> between = plus(listed_before, plus(INSTALLED, INSTALLER_BOOKKEEPING));
        for (const char* made : {"APPINFO", "BIN", "DOC"}) {
            if (std::find(between.begin(), between.end(), made) == between.end()) {
                between = plus(between, {made});
            }
        }
        EXPECT_EQ(listed_between, between) << shown(listed_between) << steps;
        EXPECT_EQ(listed_after, plus(listed_before, {INSTALLER_BOOKKEEPING.front()})) << shown(listed_after) << steps;
        if (at.laid_out) {
            Snapshot expected = at.before;
            expected[INSTALLER_BOOKKEEPING.front()] = std::nullopt;
            EXPECT_EQ(differences(snapshot(dos.tree() / dos_path_on_host(BY_INSTALLER)), expected),
                      std::vector<std::string>{});
        }
    }
}

// The lines of SKOR.TXT for the prompt, typed at the prompt in the order a
// reader meets them, with the few the harness adds, all in the session's
// folder, which the host brings back: SKOR on the floppy, the folder
// holding what SKOR.IMG's root does; the try in a folder of its own, SKOR
// found there through the copy, and the exit status asked after it; then,
// in a folder with no TOP.DAT, SKOR where DOS cannot find it, the floppy's
// PATH line, what PATH shows after it (on MS-DOS, then, its own line and
// PATH again), SKOR by its name and by its full path, and the status asked
// again; last the copy deleted.
struct PromptLine {
    std::string from;  // the manual's step, empty for the harness's own
    std::string text;
};

constexpr char SESSION_READY[] = "-- at the prompt --";
constexpr char SESSION_FOLDER[] = "T";

std::vector<PromptLine> session_lines(bool msdos)
{
    std::vector<PromptLine> all;
    const auto add = [&all](const std::string& name) {
        for (const std::string& line : step(name)) {
            all.push_back({name, line});
        }
    };
    const std::string folder = std::string("\\") + SESSION_FOLDER;
    add("dos-floppy");
    add("dos-try");
    add("dos-errorlevel");
    all.insert(all.end(), {{"", "CD " + folder}, {"", "MD NONE"}, {"", "CD NONE"}});
    all.push_back({"", "SKOR"});
    add("dos-path-floppy");
    all.push_back({"", "PATH"});
    if (msdos) {
        // The path MS-DOS's floppy starts with, given again with the
        // floppy's root, as SKOR.TXT gives it for MS-DOS.
        add("dos-path-msdos");
        all.push_back({"", "PATH"});
    }
    all.insert(all.end(), {{"", "SKOR"}, {"", "B:\\SKOR"}});
    add("dos-errorlevel");
    all.push_back({"", "CD " + folder + "\\MINE"});
    add("dos-remove-copy");
    return all;
}

// A DOS under qemu with a person at the keyboard, and what its shell does
// with a program it cannot find and with the floppy's PATH line.
struct PromptDos {
    const char* name;
    std::function<std::unique_ptr<DosMachine>(Operator)> make;
    std::string not_found;       // what SKOR printed where DOS finds none
    bool path_expanded;          // %PATH% replaced by the path it was
    std::string path_line_ends;  // the end of what PATH printed after the line
    std::string path_mended;     // what PATH printed after MS-DOS's own line; empty: not typed
};

void PrintTo(const PromptDos& d, std::ostream* os) { *os << d.name; }

const PromptDos PROMPT_DOSES[] = {
    {"FreeDos", [](Operator o) { return std::make_unique<FreeDos>(FreeDosDisks::data_floppy(), std::move(o)); },
     "Bad command or filename - \"SKOR\".\n", true, ";B:\\\n", ""},
    // COMMAND.COM leaves %PATH% as typed: the path is that text, whose
    // second entry still leads to SKOR, and whose first, in place of the
    // folders it held, is no folder at all.
    {"MsDos", [](Operator o) { return std::make_unique<MsDos>(FreeDosDisks::data_floppy(), std::move(o)); },
     "Bad command or file name\n", false, "PATH=%PATH%;B:\\\n", "PATH=A:\\DOS;B:\\\n"},
};

class ManualPrompt : public DosTest, public testing::WithParamInterface<PromptDos> {
protected:
    Needs needs() const override { return GetParam().make({})->needs(); }
};

TEST_P(ManualPrompt, LinesTypedAtThePrompt)
{
    const std::vector<PromptLine> lines = session_lines(!GetParam().path_mended.empty());
    std::vector<std::string> printed_lines;
    const std::unique_ptr<DosMachine> machine = GetParam().make([&](QemuMonitor& m) -> std::string {
        if (!m.wait_for(SESSION_READY, 60)) {
            return "the batch never got to the prompt; the screen:\n" + m.screen();
        }
        std::string failure;
        for (const PromptLine& line : lines) {
            const std::optional<std::string> printed = printed_at_prompt(m, line.text, failure);
            if (!printed) {
                return failure;
            }
            printed_lines.push_back(*printed);
        }
        return type_at_prompt(m, "EXIT");
    });
    const BatchRun run(*machine, [](const fs::path& tree, DosBatch& batch) {
        // The floppy's files as on SKOR.IMG; SKOR.COM is laid out at the
        // root too, where the PATH line leads.
        make_case_folder(tree / SESSION_FOLDER, "", SETTINGS);
        fs::copy_file(fs::path(config::DOS_PROGRAMS) / "SKOR.COM", tree / SESSION_FOLDER / "SKOR.COM");
        batch.add_line(std::string("CD \\") + SESSION_FOLDER);
        batch.add_line("CLS");
        batch.add_line(std::string("ECHO ") + SESSION_READY);
        batch.add_line(PROMPT_SHELL);
    });
    ASSERT_EQ(run.failure(), "");
    ASSERT_EQ(printed_lines.size(), lines.size());
    // The session, as typed and as the screen showed it.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::cout << (lines[i].from.empty() ? "(harness)" : lines[i].from) << ": " << lines[i].text << "\n"
                  << printed_lines[i];
    }

    const auto printed = [&](const std::string& text, size_t nth = 0) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text == text && nth-- == 0) {
                return printed_lines[i];
            }
        }
        return std::string("(not typed)");
    };
    // On the floppy: TYPE shows the word's two zero bytes as nothing or as
    // blanks, which the screen's line leaves out either way.
    EXPECT_EQ(printed("TYPE AYAR.OPT"), "AYAR1234\n");
    EXPECT_EQ(printed("SKOR"), seeded_run_output());
    EXPECT_EQ(printed("TYPE AYAR.OPT", 1), "AYAR12\n");
    const fs::path folder = run.tree() / SESSION_FOLDER;
    EXPECT_EQ(read_file(folder / "top.dat"), seeded_table());
    EXPECT_EQ(read_file(folder / "ayar.opt"), SETTINGS_AFTER);
    // The try, with SKOR.COM only in its folder: no PATH leads to it yet.
    EXPECT_EQ(printed("SKOR", 1), seeded_run_output());
    EXPECT_EQ(printed("IF ERRORLEVEL 1 ECHO failed"), "") << "status 0 asked at the prompt";
    EXPECT_EQ(read_file(folder / "MINE" / "TOP.DAT"), seeded_table());
    EXPECT_EQ(read_file(folder / "MINE" / "AYAR.OPT"), Bytes("AYARLA\0\0\n", 9));
    // Where there is no TOP.DAT, and no SKOR.COM either.
    EXPECT_EQ(printed("SKOR", 2), GetParam().not_found);
    EXPECT_TRUE(printed("PATH").ends_with(GetParam().path_line_ends)) << printed("PATH");
    EXPECT_EQ(printed("PATH").find("%PATH%") == std::string::npos, GetParam().path_expanded) << printed("PATH");
    if (!GetParam().path_mended.empty()) {
        EXPECT_EQ(printed("PATH", 1), GetParam().path_mended);
    }
    EXPECT_EQ(printed("SKOR", 3), NOT_OPENED) << "found through the PATH line";
    EXPECT_EQ(printed("B:\\SKOR"), NOT_OPENED);
    EXPECT_EQ(printed("IF ERRORLEVEL 1 ECHO failed", 1), "failed\n") << "status 1 asked at the prompt";
    EXPECT_FALSE(fs::exists(folder / "MINE" / "SKOR.COM")) << "the copy deleted";
    EXPECT_TRUE(fs::exists(folder / "MINE" / "TOP.DAT"));
}

INSTANTIATE_TEST_SUITE_P(Qemu, ManualPrompt, testing::ValuesIn(PROMPT_DOSES), testing::PrintToStringParamName());

// The batch example on a full disk, where each of SKOR's statuses can be
// had: the table's writes fit in the clusters an old table has, an empty
// table has none to grow into, and without TOP.DAT the open fails. Each
// row names the ECHO of the example it must reach, counted from 0.
struct BatchCase {
    const char* name;
    std::optional<Bytes> table;
    int status;
    Bytes out;  // SKOR's, with '\n' line ends
    size_t echo;
};

const std::vector<BatchCase>& batch_cases()
{
    static const std::vector<BatchCase> cases{
        {"Written", old_table(), 0, seeded_run_output(), 0},
        {"WrittenShort", "", 255, zero_listing() + SETTINGS_ECHO, 1},
        {"NotOpened", std::nullopt, 1, NOT_OPENED, 2},
    };
    return cases;
}

// A CALL's redirection does not reach the batch it calls, and a shell of
// its own (COMMAND /C) loses what its inner commands print when its output
// is redirected: the example's ECHO texts are read off the screen, each
// case's on a cleared screen of its own.
TEST_F(FreeDosManual, BatchExampleReachesTheLabelOfEachStatus)
{
    const Lines example = step("dos-batch");
    std::vector<std::string> echoes;
    for (const std::string& line : example) {
        if (line.starts_with("ECHO ")) {
            echoes.push_back(line.substr(5));
        }
    }
    ASSERT_EQ(echoes.size(), 3U) << "one ECHO for each outcome";

    const auto shown_mark = [](const std::string& id) { return "-- " + id + " shown --"; };
    std::vector<std::string> screens;
    const FreeDos full_disk(FreeDosDisks::full_data_floppy(), [&](QemuMonitor& m) -> std::string {
        for (size_t i = 0; i < batch_cases().size(); ++i) {
            if (!m.wait_for(shown_mark(case_id('E', i)), 60)) {
                return "the example did not end for " + case_id('E', i) + "; the screen:\n" + m.screen();
            }
            screens.push_back(m.screen());
            m.type({"ret"});  // past the PAUSE
        }
        return {};
    });
    const BatchRun run(full_disk, [&](const fs::path& tree, DosBatch& batch) {
        // SKOR.COM stands at the root, as an installed one stands on the PATH.
        batch.add_line("SET PATH=%PATH%;" + batch.drive() + "\\");
        for (size_t i = 0; i < batch_cases().size(); ++i) {
            const BatchCase& c = batch_cases()[i];
            const std::string id = case_id('E', i);
            make_case_folder(tree / id, c.table.value_or(""), SETTINGS);
            if (!c.table) {
                fs::remove(tree / id / "top.dat");
            }
            write_file(tree / id / "EXAMPLE.BAT", step_batch(example));
            batch.add_line("CLS");
            batch.add(id, "CALL EXAMPLE.BAT", CaseOutput::Screen);
            batch.add_line("ECHO " + shown_mark(id));
            batch.add_line("PAUSE");
        }
    });
    ASSERT_EQ(run.failure(), "");
    ASSERT_EQ(screens.size(), batch_cases().size());

    for (size_t i = 0; i < batch_cases().size(); ++i) {
        const BatchCase& c = batch_cases()[i];
        SCOPED_TRACE(std::string(c.name) + ", status " + std::to_string(c.status) + "; the screen:\n" + screens[i]);
        const std::vector<std::string> lines = screen_lines(screens[i]);
        std::vector<std::string> printed;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(printed), [&echoes](const std::string& line) {
            return std::find(echoes.begin(), echoes.end(), line) != echoes.end();
        });
        EXPECT_EQ(printed, std::vector<std::string>{echoes[c.echo]});
        // SKOR's own lines stand on the screen before it.
        const std::vector<std::string> own = screen_lines(c.out);
        EXPECT_NE(std::search(lines.begin(), lines.end(), own.begin(), own.end()), lines.end());
        EXPECT_EQ(run.result(case_id('E', i)).status, c.status);
    }
}

}  // namespace
