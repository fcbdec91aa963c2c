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
#include "dos/freedos_qemu.hpp"
#include "dos/needs.hpp"
#include "support/dos_text.hpp"
#include "support/place_cases.hpp"
#include "support/run_cases.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

bool runs_on_dos(const RunCase& c)
{
    // Neither machine has a /dev/full or a pipe for a file that cannot seek;
    // the full disk has cases of its own.
    const auto host_only = [](Kind kind) { return kind == Kind::DevFull || kind == Kind::Fifo; };
    return !host_only(c.table.kind) && !host_only(c.settings.kind);
}

const Dosbox dosbox;
const FreeDos freedos;

/// The row of `cases` named `name`.
template <typename Case>
const Case& named(const std::vector<Case>& cases, std::string_view name)
{
    for (const Case& c : cases) {
        if (c.name == name) {
            return c;
        }
    }
    throw std::logic_error("no case " + std::string(name));
}

// The run and the placing that the careless parent starts.
const RunCase& careless_run() { return named(run_cases(), "OldTableReplaced"); }
const PlaceCase& careless_placing() { return named(dos_place_cases(), "JustAbove"); }

// FAULT.COM's command that starts `program` carelessly, failing nothing,
// with its log of case `id`.
std::string carelessly(const DosBatch& batch, const std::string& id, const std::string& program)
{
    return "\\FAULT.COM 00C 0 " + batch.results_file(id + ".LOG") + " " + program;
}

/// Every case laid out, each in a folder of its own.
void lay_out_cases(const fs::path& tree, DosBatch& batch)
{
    for (size_t i = 0; i < run_cases().size(); ++i) {
        const RunCase& c = run_cases()[i];
        if (!runs_on_dos(c)) {
            continue;
        }
        fs::create_directory(tree / case_id('R', i));
        set_up(tree / case_id('R', i), c);
        std::string command = "\\SKOR.COM";
        for (const auto& arg : c.args) {
            command += " " + arg;
        }
        batch.add(case_id('R', i), command + " <NUL");
    }
    // PLACE.COM with its input from a file of the results folder.
    const auto add_placing = [&](const std::string& id, const Bytes& table, const Bytes& input) {
        make_case_folder(tree / id, table, SETTINGS);
        write_file(tree / RESULTS_FOLDER / (id + ".IN"), input);
        batch.add(id, "\\PLACE.COM <" + batch.results_file(id + ".IN"));
    };
    for (size_t i = 0; i < dos_place_cases().size(); ++i) {
        add_placing(case_id('P', i), "", dos_place_cases()[i].input);
    }
    for (size_t i = 0; i < refused_candidates().size(); ++i) {
        add_placing(case_id('X', i), TABLE_BEFORE_REFUSAL, refused_candidates()[i].input);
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
/// from there must leave the rows above their own verdict. PROBE.COM runs
/// from the shell first, for comparison.
void lay_out_careless_cases(const fs::path& tree, DosBatch& batch)
{
    batch.add("SPROBE", "\\PROBE.COM <NUL", CaseOutput::Results, "\\");
    batch.add("CPROBE", carelessly(batch, "CPROBE", "\\PROBE.COM <NUL"), CaseOutput::Results, "\\");
    fs::create_directory(tree / "CRUN");
    set_up(tree / "CRUN", careless_run());
    batch.add("CRUN", carelessly(batch, "CRUN", "\\SKOR.COM <NUL"));
    make_case_folder(tree / "CPLACE", "", SETTINGS);
    write_file(tree / RESULTS_FOLDER / "CPLACE.IN", careless_placing().input);
    batch.add("CPLACE", carelessly(batch, "CPLACE", "\\PLACE.COM <" + batch.results_file("CPLACE.IN")));
}

// Each machine's two starts, made when a test first asks for one.
const BatchRun dosbox_cases(dosbox, lay_out_cases);
const BatchRun freedos_cases(freedos, lay_out_cases);
const BatchRun dosbox_careless(dosbox, lay_out_careless_cases);
const BatchRun freedos_careless(freedos, lay_out_careless_cases);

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

INSTANTIATE_TEST_SUITE_P(Dosbox, DosRun, testing::ValuesIn(dos_rows(dosbox_cases, run_cases(), runs_on_dos)),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FreeDos, DosRun, testing::ValuesIn(dos_rows(freedos_cases, run_cases(), runs_on_dos)),
                         testing::PrintToStringParamName());

class DosPlace : public DosCase {};

TEST_P(DosPlace, SameAsHostWithDosLineEnds)
{
    const PlaceResult expected = expected_result(dos_place_cases()[GetParam().index]);
    ASSERT_NO_FATAL_FAILURE(fetch('P'));

    EXPECT_EQ(result_.out, crlf(expected.out));
    EXPECT_EQ(result_.status, 0);
    EXPECT_EQ(read_file(folder_ / "top.dat"), expected.table);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosPlace, testing::ValuesIn(dos_rows(dosbox_cases, dos_place_cases())),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FreeDos, DosPlace, testing::ValuesIn(dos_rows(freedos_cases, dos_place_cases())),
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
INSTANTIATE_TEST_SUITE_P(FreeDos, DosRefusedPlace, testing::ValuesIn(dos_rows(freedos_cases, refused_candidates())),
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
INSTANTIATE_TEST_SUITE_P(FreeDos, DosStartingOut, testing::Values(&freedos_cases));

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

TEST_P(DosCarelessParent, RunEndsAsFromTheShell)
{
    ASSERT_EQ(dos().failure(), "");
    const RunCase& c = careless_run();
    const DosResult result = dos().result("CRUN");

    EXPECT_EQ(result.out, crlf(c.out));
    EXPECT_EQ(result.status, c.status);
    expect_files(dos().tree() / "CRUN", c);
}

TEST_P(DosCarelessParent, PlacingEndsAsFromTheShell)
{
    ASSERT_EQ(dos().failure(), "");
    const PlaceResult expected = expected_result(careless_placing());
    const DosResult result = dos().result("CPLACE");

    EXPECT_EQ(result.out, crlf(expected.out));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(dos().tree() / "CPLACE" / "top.dat"), expected.table);
    EXPECT_EQ(read_file(dos().tree() / "CPLACE" / "ayar.opt"), SETTINGS_AFTER);
}

// What the rows above stand on: the program really finds the parent's
// mess at its entry.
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
INSTANTIATE_TEST_SUITE_P(FreeDos, DosCarelessParent,
                         testing::Values(CarelessMachine{&freedos_careless, false, "ClearsDirectionFlag"}),
                         testing::PrintToStringParamName());

}  // namespace
