// SKOR.COM and PLACE.COM on the DOS machines: the host's run and placing
// cases, all in one start of each machine, each in a folder of its own.
// Output must be the host's with DOS line ends, and both files
// byte-identical to what the host build leaves. A run and a placing are
// started by a careless parent as well (FAULT.COM, failing nothing), and
// must end the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dos/careless_parent.hpp"
#include "dos/dosbox.hpp"
#include "dos/dosbox_x.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/msdos_qemu.hpp"
#include "dos/needs.hpp"
#include "support/dos_text.hpp"
#include "support/place_cases.hpp"
#include "support/run_cases.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// No DOS machine has a /dev/full or a pipe for a file that cannot seek; the
// full disk has cases of its own.
bool host_only(Kind kind) { return kind == Kind::DevFull || kind == Kind::Fifo; }

bool runs_on_dos(const RunCase& c)
{
    // A read-only file is DOS's attribute, set on the floppies of FreeDOS and
    // MS-DOS from the tree's mode; dosbox's drives keep no attribute (they
    // are host folders).
    const auto skipped = [](Kind kind) { return host_only(kind) || kind == Kind::ReadOnly; };
    return !skipped(c.table.kind) && !skipped(c.settings.kind);
}

bool runs_on_floppy(const RunCase& c) { return !host_only(c.table.kind) && !host_only(c.settings.kind); }

// A write beyond a file's end leaves a gap that the file system fills:
// FreeDOS with zeros, as the host; MS-DOS 4.00 with what its buffer held,
// other bytes from one run to the next (19 73 9E C4 2E 8A before the word
// in one). On MS-DOS this row is checked by DosGapLeftToDos instead, for
// everything but the gap.
constexpr std::string_view GAP_ROW = "EmptySettingsFileGrows";

bool runs_on_msdos(const RunCase& c) { return runs_on_floppy(c) && c.name != GAP_ROW; }

const Dosbox dosbox;
const DosboxX dosbox_x;
const FreeDos freedos;
const MsDos msdos;

/// The index in `cases` of the row named `name`.
template <typename Case>
size_t index_of(const std::vector<Case>& cases, std::string_view name)
{
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].name == name) {
            return i;
        }
    }
    throw std::logic_error("no case " + std::string(name));
}

// The run and the placing that the careless parent starts.
constexpr std::string_view CARELESS_RUN = "OldTableReplaced";
constexpr std::string_view CARELESS_PLACING = "JustAbove";

/// The rows of `cases` that `keep` keeps, as cases of `run`, and the row
/// named `careless_case` once more, as a case of `careless`: the table's
/// test then checks the careless parent's start as it checks the shell's.
template <typename Case, typename Keep>
std::vector<DosRow> with_careless_row(const BatchRun& run, const BatchRun& careless, const std::vector<Case>& cases,
                                      std::string_view careless_case, Keep keep)
{
    std::vector<DosRow> rows = dos_rows(run, cases, keep);
    rows.push_back({&careless, index_of(cases, careless_case), std::string(careless_case) + "FromCarelessParent"});
    return rows;
}

template <typename Case>
std::vector<DosRow> with_careless_row(const BatchRun& run, const BatchRun& careless, const std::vector<Case>& cases,
                                      std::string_view careless_case)
{
    return with_careless_row(run, careless, cases, careless_case, [](const Case&) { return true; });
}

// SKOR.COM's command line for run case `c`.
std::string skor_command(const RunCase& c)
{
    std::string command = "\\SKOR.COM";
    for (const auto& arg : c.args) {
        command += " " + arg;
    }
    return command + " <NUL";
}

// The case folder of placing `id` and its input in the results folder;
// returns PLACE.COM's command line.
std::string lay_out_placing(const fs::path& tree, const DosBatch& batch, const std::string& id, const Bytes& table,
                            const Bytes& input)
{
    make_case_folder(tree / id, table, SETTINGS);
    write_file(tree / RESULTS_FOLDER / (id + ".IN"), input);
    return "\\PLACE.COM <" + batch.results_file(id + ".IN");
}

// FAULT.COM's command that starts `program` carelessly, failing nothing,
// with its log of case `id`.
std::string carelessly(const DosBatch& batch, const std::string& id, const std::string& program)
{
    return "\\FAULT.COM 00C 0 " + batch.results_file(id + ".LOG") + " " + program;
}

/// Every case laid out, each in a folder of its own: the run cases that
/// `runs` keeps, and all the others.
void lay_out_cases(const fs::path& tree, DosBatch& batch, bool (*runs)(const RunCase&))
{
    for (size_t i = 0; i < run_cases().size(); ++i) {
        const RunCase& c = run_cases()[i];
        if (!runs(c)) {
            continue;
        }
        fs::create_directory(tree / case_id('R', i));
        set_up(tree / case_id('R', i), c);
        batch.add(case_id('R', i), skor_command(c));
    }
    for (size_t i = 0; i < dos_place_cases().size(); ++i) {
        const std::string id = case_id('P', i);
        batch.add(id, lay_out_placing(tree, batch, id, "", dos_place_cases()[i].input));
    }
    for (size_t i = 0; i < refused_candidates().size(); ++i) {
        const std::string id = case_id('X', i);
        batch.add(id, lay_out_placing(tree, batch, id, TABLE_BEFORE_REFUSAL, refused_candidates()[i].input));
    }
    // The two files made with DOS's own commands, as the manuals say.
    fs::create_directory(tree / "START");
    batch.add_line("CD \\START");
    batch.add_line("ECHO TABLO>TOP.DAT");
    batch.add_line("ECHO AYARLAR>AYAR.OPT");
    batch.add("START", "\\SKOR.COM");
}

/// The careless parent's cases, in a start of their own: a program that
/// hangs the machine fails every case of its batch, and one that fails only
/// from there must leave the rows above their own verdict. The run and the
/// placing keep their tables' ids, as rows of those tables. PROBE.COM runs
/// from the shell first, for comparison.
void lay_out_careless_cases(const fs::path& tree, DosBatch& batch)
{
    batch.add("SPROBE", "\\PROBE.COM <NUL", CaseOutput::Results, "\\");
    batch.add("CPROBE", carelessly(batch, "CPROBE", "\\PROBE.COM <NUL"), CaseOutput::Results, "\\");
    const size_t run = index_of(run_cases(), CARELESS_RUN);
    const std::string run_id = case_id('R', run);
    fs::create_directory(tree / run_id);
    set_up(tree / run_id, run_cases()[run]);
    batch.add(run_id, carelessly(batch, run_id, skor_command(run_cases()[run])));
    const size_t placing = index_of(dos_place_cases(), CARELESS_PLACING);
    const std::string place_id = case_id('P', placing);
    batch.add(place_id, carelessly(batch, place_id,
                                   lay_out_placing(tree, batch, place_id, "", dos_place_cases()[placing].input)));
}

// Each machine's two starts, made when a test first asks for one.
void lay_out_dos_cases(const fs::path& tree, DosBatch& batch) { lay_out_cases(tree, batch, runs_on_dos); }
void lay_out_floppy_cases(const fs::path& tree, DosBatch& batch) { lay_out_cases(tree, batch, runs_on_floppy); }

const BatchRun dosbox_cases(dosbox, lay_out_dos_cases);
const BatchRun freedos_cases(freedos, lay_out_floppy_cases);
const BatchRun msdos_cases(msdos, lay_out_floppy_cases);
const BatchRun dosbox_careless(dosbox, lay_out_careless_cases);
const BatchRun dosbox_x_cases(dosbox_x, lay_out_dos_cases);
const BatchRun dosbox_x_careless(dosbox_x, lay_out_careless_cases);
const BatchRun freedos_careless(freedos, lay_out_careless_cases);
const BatchRun msdos_careless(msdos, lay_out_careless_cases);

// A row's case as its machine ran it: its results and its folder.
class DosCase : public DosRowTest {
protected:
    // The row's case among the cases laid out under `letter`, once the
    // machine's batch ran to its end.
    void fetch(char letter)
    {
        const BatchRun& dos = *GetParam().run;
        ASSERT_EQ(dos.failure(), "");
        const std::string id = GetParam().id(letter);
        result_ = dos.result(id);
        folder_ = dos.tree() / id;
    }

    DosResult result_;
    fs::path folder_;
};

class DosRun : public DosCase {};

TEST_P(DosRun, SameAsHostWithDosLineEnds)
{
    const RunCase& c = run_cases()[GetParam().index];
    ASSERT_NO_FATAL_FAILURE(fetch('R'));

    EXPECT_EQ(result_.out, crlf(c.out));
    EXPECT_EQ(result_.status, c.status);
    expect_files(folder_, c);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosRun,
                         testing::ValuesIn(with_careless_row(dosbox_cases, dosbox_careless, run_cases(),
                                                             CARELESS_RUN, runs_on_dos)),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(DosboxX, DosRun,
                         testing::ValuesIn(where_dosbox_x(with_careless_row(dosbox_x_cases, dosbox_x_careless,
                                                                            run_cases(), CARELESS_RUN, runs_on_dos))),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FreeDos, DosRun,
                         testing::ValuesIn(with_careless_row(freedos_cases, freedos_careless, run_cases(),
                                                             CARELESS_RUN, runs_on_floppy)),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(MsDos, DosRun,
                         testing::ValuesIn(with_careless_row(msdos_cases, msdos_careless, run_cases(), CARELESS_RUN,
                                                             runs_on_msdos)),
                         testing::PrintToStringParamName());

// The gap's row on a DOS that fills the gap as it likes: the output, the
// status and the table as the host's, and the settings file 8 bytes long
// with a zero word at byte 6.
class DosGapLeftToDos : public DosCase {};

TEST_P(DosGapLeftToDos, WordWrittenAtByte6)
{
    const RunCase& c = run_cases()[GetParam().index];
    ASSERT_NO_FATAL_FAILURE(fetch('R'));

    EXPECT_EQ(result_.out, crlf(c.out));
    EXPECT_EQ(result_.status, c.status);
    EXPECT_EQ(read_file(folder_ / "top.dat"), c.table_after);
    const Bytes settings = read_file(folder_ / "ayar.opt").value_or("(gone)");
    ASSERT_EQ(settings.size(), 8U) << "ayar.opt";
    EXPECT_EQ(settings.substr(6), Bytes(2, '\0')) << "ayar.opt's bytes 6 and 7";
}

INSTANTIATE_TEST_SUITE_P(MsDos, DosGapLeftToDos,
                         testing::ValuesIn(dos_rows(msdos_cases, run_cases(),
                                                    [](const RunCase& c) { return c.name == GAP_ROW; })),
                         testing::PrintToStringParamName());

class DosPlace : public DosCase {};

TEST_P(DosPlace, SameAsHostWithDosLineEnds)
{
    const PlaceResult expected = expected_result(dos_place_cases()[GetParam().index]);
    ASSERT_NO_FATAL_FAILURE(fetch('P'));

    EXPECT_EQ(result_.out, crlf(expected.out));
    EXPECT_EQ(result_.status, 0);
    EXPECT_EQ(read_file(folder_ / "top.dat"), expected.table);
    EXPECT_EQ(read_file(folder_ / "ayar.opt"), SETTINGS_AFTER);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosPlace,
                         testing::ValuesIn(with_careless_row(dosbox_cases, dosbox_careless, dos_place_cases(),
                                                             CARELESS_PLACING)),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(DosboxX, DosPlace,
                         testing::ValuesIn(where_dosbox_x(with_careless_row(dosbox_x_cases, dosbox_x_careless,
                                                                            dos_place_cases(), CARELESS_PLACING))),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FreeDos, DosPlace,
                         testing::ValuesIn(with_careless_row(freedos_cases, freedos_careless, dos_place_cases(),
                                                             CARELESS_PLACING)),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(MsDos, DosPlace,
                         testing::ValuesIn(with_careless_row(msdos_cases, msdos_careless, dos_place_cases(),
                                                             CARELESS_PLACING)),
                         testing::PrintToStringParamName());

class DosRefusedPlace : public DosCase {};

TEST_P(DosRefusedPlace, SameAsHostWithDosLineEnds)
{
    ASSERT_NO_FATAL_FAILURE(fetch('X'));

    EXPECT_EQ(result_.out, crlf(REFUSAL));
    EXPECT_EQ(result_.status, REFUSAL_STATUS);
    EXPECT_EQ(read_file(folder_ / "top.dat"), TABLE_BEFORE_REFUSAL);
    EXPECT_EQ(read_file(folder_ / "ayar.opt"), SETTINGS);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosRefusedPlace, testing::ValuesIn(dos_rows(dosbox_cases, refused_candidates())),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(DosboxX, DosRefusedPlace,
                         testing::ValuesIn(where_dosbox_x(dos_rows(dosbox_x_cases, refused_candidates()))),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FreeDos, DosRefusedPlace, testing::ValuesIn(dos_rows(freedos_cases, refused_candidates())),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(MsDos, DosRefusedPlace, testing::ValuesIn(dos_rows(msdos_cases, refused_candidates())),
                         testing::PrintToStringParamName());

class DosStartingOut : public DosTest, public testing::WithParamInterface<const BatchRun*> {
protected:
    Needs needs() const override { return GetParam()->machine().needs(); }
};

TEST_P(DosStartingOut, FilesMadeWithDosCommands)
{
    const BatchRun& dos = *GetParam();
    ASSERT_EQ(dos.failure(), "");
    const DosResult result = dos.result("START");

    EXPECT_EQ(result.out, crlf(seeded_run_output()));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(dos.tree() / "START" / "TOP.DAT"), seeded_table());
    EXPECT_EQ(read_file(dos.tree() / "START" / "AYAR.OPT"), Bytes("AYARLA\0\0\n", 9));
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosStartingOut, testing::Values(&dosbox_cases));
INSTANTIATE_TEST_SUITE_P(DosboxX, DosStartingOut,
                         testing::ValuesIn(where_dosbox_x(std::vector<const BatchRun*>{&dosbox_x_cases})));
INSTANTIATE_TEST_SUITE_P(FreeDos, DosStartingOut, testing::Values(&freedos_cases));
INSTANTIATE_TEST_SUITE_P(MsDos, DosStartingOut, testing::Values(&msdos_cases));

/// A machine's run under the careless parent, and whether its EXEC hands
/// the parent's direction flag on to the program (FreeDOS clears it).
struct CarelessMachine {
    const BatchRun* run;
    bool passes_direction_flag;
    const char* name;
};

void PrintTo(const CarelessMachine& m, std::ostream* os) { *os << m.name; }

// PROBE.COM's dump: each line's first word, and the rest of the line.
std::map<std::string, std::string> probe_dump(const Bytes& out)
{
    std::map<std::string, std::string> dump;
    std::istringstream lines(from_crlf(out));
    for (std::string line; std::getline(lines, line);) {
        const size_t blank = line.find(' ');
        dump[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    return dump;
}

// `value` in `digits` upper-case hex digits, as PROBE.COM prints it.
std::string hex(unsigned value, int digits)
{
    std::ostringstream text;
    text << std::uppercase << std::hex << std::setfill('0') << std::setw(digits) << value;
    return text.str();
}

class DosCarelessParent : public DosTest, public testing::WithParamInterface<CarelessMachine> {
protected:
    Needs needs() const override { return dos().machine().needs(); }
    const BatchRun& dos() const { return *GetParam().run; }
};

// What the careless parent's rows of DosRun and DosPlace stand on: the
// program really finds the parent's mess at its entry.
TEST_P(DosCarelessParent, ProgramFindsTheMess)
{
    ASSERT_EQ(dos().failure(), "");
    const DosResult from_shell = dos().result("SPROBE");
    const DosResult careless = dos().result("CPROBE");
    std::cout << GetParam().name << ", PROBE.COM from the shell:\n"
              << from_crlf(from_shell.out) << "and from the careless parent:\n"
              << from_crlf(careless.out);
    ASSERT_EQ(careless.status, 0);
    auto dump = probe_dump(careless.out);

    const char* const registers[] = {"EAX", "EBX", "ECX", "EDX", "ESI", "EDI", "EBP", "ESP"};
    for (size_t i = 0; i < std::size(registers); ++i) {
        EXPECT_EQ(dump[registers[i]].substr(0, 4), hex(CARELESS_UPPER_HALVES[i], 4)) << registers[i] << "'s upper half";
    }
    const unsigned long flags = std::stoul(dump["FLAGS"].empty() ? "0" : dump["FLAGS"], nullptr, 16);
    EXPECT_EQ((flags & 0x400) != 0, GetParam().passes_direction_flag) << "FLAGS " << dump["FLAGS"];

    std::string sixteen = hex(LEFTOVER, 2);
    for (int i = 1; i < 16; ++i) {
        sixteen += " " + hex(LEFTOVER, 2);
    }
    EXPECT_EQ(dump["FIRST"], sixteen) << "the bytes after the image";
    EXPECT_EQ(dump["DIFFER"].substr(0, 4), "0000") << "bytes after the image that differ: " << dump["DIFFER"];
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosCarelessParent, testing::Values(CarelessMachine{&dosbox_careless, true, "PassesDirectionFlag"}),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(DosboxX, DosCarelessParent,
                         testing::ValuesIn(where_dosbox_x(
                             std::vector<CarelessMachine>{{&dosbox_x_careless, true, "PassesDirectionFlag"}})),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FreeDos, DosCarelessParent,
                         testing::Values(CarelessMachine{&freedos_careless, false, "ClearsDirectionFlag"}),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(MsDos, DosCarelessParent,
                         testing::Values(CarelessMachine{&msdos_careless, false, "ClearsDirectionFlag"}),
                         testing::PrintToStringParamName());

}  // namespace
