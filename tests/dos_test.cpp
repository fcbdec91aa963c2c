// SKOR.COM and PLACE.COM on the DOS machines: the host's run and placing
// cases, all in one start of each machine, each in a folder of its own.
// Output must be the host's with DOS line ends, and both files
// byte-identical to what the host build leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/dos_session.hpp"
#include "support/dos_text.hpp"
#include "support/dosbox.hpp"
#include "support/freedos_qemu.hpp"
#include "support/place_cases.hpp"
#include "support/run_cases.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// Folder names must fit DOS's 8.3.
std::string run_id(size_t index) { return "R" + std::to_string(100 + index).substr(1); }
std::string place_id(size_t index) { return "P" + std::to_string(100 + index).substr(1); }
std::string refused_id(size_t index) { return "X" + std::to_string(100 + index).substr(1); }


bool runs_on_dos(const RunCase& c)
{
    // Neither machine has a /dev/full or a pipe for a file that cannot seek;
    // the full disk has cases of its own.
    const auto host_only = [](Kind kind) { return kind == Kind::DevFull || kind == Kind::Fifo; };
    return !host_only(c.table.kind) && !host_only(c.settings.kind);
}

const Dosbox dosbox;
const FreeDos freedos;

/// One start of a machine with every case laid out, each in a folder of
/// its own.
const DosSession& session(const DosMachine& machine)
{
    return session_of(machine, [&machine](const fs::path& tree, DosBatch& batch) {
        for (size_t i = 0; i < run_cases().size(); ++i) {
            const RunCase& c = run_cases()[i];
            if (!runs_on_dos(c)) {
                continue;
            }
            fs::create_directory(tree / run_id(i));
            set_up(tree / run_id(i), c);
            std::string command = "\\SKOR.COM";
            for (const auto& arg : c.args) {
                command += " " + arg;
            }
            batch.add(run_id(i), command + " <NUL");
        }
        // PLACE.COM with its input from a file of the results folder.
        const auto add_placing = [&](const std::string& id, const Bytes& table, const Bytes& input) {
            fs::create_directory(tree / id);
            write_file(tree / id / "top.dat", table);
            write_file(tree / id / "ayar.opt", SETTINGS);
            write_file(tree / "RES" / (id + ".IN"), input);
            batch.add(id, "\\PLACE.COM <" + machine.results() + "\\" + id + ".IN");
        };
        for (size_t i = 0; i < dos_place_cases().size(); ++i) {
            add_placing(place_id(i), "", dos_place_cases()[i].input);
        }
        for (size_t i = 0; i < refused_candidates().size(); ++i) {
            add_placing(refused_id(i), TABLE_BEFORE_REFUSAL, refused_candidates()[i].input);
        }
        // The two files made with DOS's own commands, as the manuals say.
        fs::create_directory(tree / "START");
        batch.add_line("CD \\START");
        batch.add_line("ECHO TABLO>TOP.DAT");
        batch.add_line("ECHO AYARLAR>AYAR.OPT");
        batch.add("START", "\\SKOR.COM");
    });
}

struct Param {
    const DosMachine* machine;
    size_t index;
};

std::vector<Param> params(const DosMachine& machine, size_t count)
{
    std::vector<Param> all;
    for (size_t i = 0; i < count; ++i) {
        all.push_back({&machine, i});
    }
    return all;
}

class DosRun : public testing::TestWithParam<Param> {};

TEST_P(DosRun, SameAsHostWithDosLineEnds)
{
    const RunCase& c = run_cases()[GetParam().index];
    if (!runs_on_dos(c)) {
        GTEST_SKIP() << "needs a host device";
    }
    const DosSession& dos = session(*GetParam().machine);
    ASSERT_EQ(dos.failure(), "");
    const std::string id = run_id(GetParam().index);
    const DosResult result = dos.result(id);

    EXPECT_EQ(result.out, crlf(c.out));
    EXPECT_EQ(result.status, c.status);
    expect_files(dos.tree() / id, c);
}

std::string run_name(const testing::TestParamInfo<Param>& info) { return run_cases()[info.param.index].name; }

INSTANTIATE_TEST_SUITE_P(Dosbox, DosRun, testing::ValuesIn(params(dosbox, run_cases().size())), run_name);
INSTANTIATE_TEST_SUITE_P(FreeDos, DosRun, testing::ValuesIn(params(freedos, run_cases().size())), run_name);

class DosPlace : public testing::TestWithParam<Param> {};

TEST_P(DosPlace, SameAsHostWithDosLineEnds)
{
    const PlaceCase& c = dos_place_cases()[GetParam().index];
    const DosSession& dos = session(*GetParam().machine);
    ASSERT_EQ(dos.failure(), "");
    const std::string id = place_id(GetParam().index);
    const PlaceResult expected = expected_result(c);
    const DosResult result = dos.result(id);

    EXPECT_EQ(result.out, crlf(expected.out));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(dos.tree() / id / "top.dat"), expected.table);
}

std::string place_name(const testing::TestParamInfo<Param>& info) { return dos_place_cases()[info.param.index].name; }

INSTANTIATE_TEST_SUITE_P(Dosbox, DosPlace, testing::ValuesIn(params(dosbox, dos_place_cases().size())), place_name);
INSTANTIATE_TEST_SUITE_P(FreeDos, DosPlace, testing::ValuesIn(params(freedos, dos_place_cases().size())), place_name);

class DosRefusedPlace : public testing::TestWithParam<Param> {};

TEST_P(DosRefusedPlace, SameAsHostWithDosLineEnds)
{
    const DosSession& dos = session(*GetParam().machine);
    ASSERT_EQ(dos.failure(), "");
    const std::string id = refused_id(GetParam().index);
    const DosResult result = dos.result(id);

    EXPECT_EQ(result.out, crlf(REFUSAL));
    EXPECT_EQ(result.status, REFUSAL_STATUS);
    EXPECT_EQ(read_file(dos.tree() / id / "top.dat"), TABLE_BEFORE_REFUSAL);
    EXPECT_EQ(read_file(dos.tree() / id / "ayar.opt"), SETTINGS);
}

std::string refused_name(const testing::TestParamInfo<Param>& info)
{
    return refused_candidates()[info.param.index].name;
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosRefusedPlace, testing::ValuesIn(params(dosbox, refused_candidates().size())),
                         refused_name);
INSTANTIATE_TEST_SUITE_P(FreeDos, DosRefusedPlace, testing::ValuesIn(params(freedos, refused_candidates().size())),
                         refused_name);

class DosStartingOut : public testing::TestWithParam<const DosMachine*> {};

TEST_P(DosStartingOut, FilesMadeWithDosCommands)
{
    const DosSession& dos = session(*GetParam());
    ASSERT_EQ(dos.failure(), "");
    const DosResult result = dos.result("START");

    EXPECT_EQ(result.out, crlf(seeded_listing() + "0\n"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(dos.tree() / "START" / "TOP.DAT"), seeded_table());
    EXPECT_EQ(read_file(dos.tree() / "START" / "AYAR.OPT"), Bytes("AYARLA\0\0\n", 9));
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosStartingOut, testing::Values(&dosbox));
INSTANTIATE_TEST_SUITE_P(FreeDos, DosStartingOut, testing::Values(&freedos));

}  // namespace
