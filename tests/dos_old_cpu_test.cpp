// The DOS programs on PCs older than the 386: FreeDOS on MAME's 8088 and V20
// PCs, and the programs' start-up alone on MAME's bare 8088, V20, 286, i386
// and i486 cores. Before a 386 the programs say that they need one and end
// with status 1 having touched nothing; from the 386 on they start as usual.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "dos/cpu_cores.hpp"
#include "dos/dos_session.hpp"
#include "dos/needs.hpp"
#include "dos/xt_freedos.hpp"
#include "dos_test_config.hpp"
#include "support/fixtures.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

const Bytes NEEDS_386 = "en az 386 islemci gerekli\r\n";

// A table that is not the seeded one, with bytes after it; with SETTINGS,
// whose bytes 6 and 7 are not zero, a run that did anything shows.
const Bytes OLD_TABLE = old_table() + TAIL;

struct Program {
    const char* file;
    const char* input;  // PLACE.COM: a candidate that would enter, and a name
    const char* name;   // for test names
};
const Program PROGRAMS[] = {{"SKOR.COM", "", "SKOR"}, {"PLACE.COM", "5000\r\nali\r\n", "PLACE"}};

// A program's case folder: C and its index in PROGRAMS.
std::string id_of(const Program& program) { return case_id('C', static_cast<size_t>(&program - PROGRAMS)); }

/// One start of FreeDOS on a machine, with a folder for each program.
const DosSession& session(const XtMachine& xt)
{
    static const std::vector<XtFreeDos> machines(std::begin(XT_MACHINES), std::end(XT_MACHINES));
    const XtFreeDos& machine = machines[static_cast<size_t>(&xt - XT_MACHINES)];
    return session_of(machine, "old CPU", [&machine](const fs::path& tree, DosBatch& batch) {
        for (const Program& program : PROGRAMS) {
            const std::string id = id_of(program);
            make_case_folder(tree / id, OLD_TABLE, SETTINGS);
            write_file(tree / RESULTS_FOLDER / (id + ".IN"), program.input);
            batch.add(id, std::string("\\") + program.file + " <" + machine.results_file(id + ".IN"));
        }
    });
}

struct XtCase {
    const XtMachine* machine;
    const Program* program;
};

void PrintTo(const XtCase& c, std::ostream* os) { *os << c.machine->system << "_" << c.program->name; }

class XtFreeDosRun : public DosTest, public testing::WithParamInterface<XtCase> {};

TEST_P(XtFreeDosRun, SaysItNeedsA386AndTouchesNothing)
{
    const DosSession& dos = session(*GetParam().machine);
    // The batch ran on to its end: the machine did not hang.
    ASSERT_EQ(dos.failure(), "");
    const std::string id = id_of(*GetParam().program);
    const DosResult result = dos.result(id);

    EXPECT_EQ(result.out, NEEDS_386);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(read_file(dos.tree() / id / "top.dat"), OLD_TABLE);
    EXPECT_EQ(read_file(dos.tree() / id / "ayar.opt"), SETTINGS);
}

std::vector<XtCase> xt_cases()
{
    std::vector<XtCase> cases;
    for (const XtMachine& machine : XT_MACHINES) {
        for (const Program& program : PROGRAMS) {
            cases.push_back({&machine, &program});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Mame, XtFreeDosRun, testing::ValuesIn(xt_cases()), testing::PrintToStringParamName());

struct CoreCase {
    CpuCore core;
    const Program* program;
    Bytes first_call;  // on a 386 or later: the first DOS call beyond output
};

void PrintTo(const CoreCase& c, std::ostream* os) { *os << c.core.name << "_" << c.program->name; }

class CoreStart : public DosTest, public testing::WithParamInterface<CoreCase> {};

TEST_P(CoreStart, ChecksTheCpuFirst)
{
    const CoreCase& c = GetParam();
    const CoreRun run = run_on_core(c.core, fs::path(config::DOS_PROGRAMS) / c.program->file);
    ASSERT_EQ(run.problem, "");
    EXPECT_EQ(run.status, 1);
    if (c.core.is_386_or_later) {
        // It went on to its work: the stand-in refuses the call, and the
        // program says the file was not opened.
        ASSERT_FALSE(run.refused_calls.empty());
        EXPECT_EQ(run.refused_calls.substr(0, 1), c.first_call);
        EXPECT_EQ(run.out, "dosya acilmadi\r\n");
    } else {
        EXPECT_EQ(run.out, NEEDS_386);
        EXPECT_EQ(run.refused_calls, "");
    }
}

std::vector<CoreCase> core_cases()
{
    std::vector<CoreCase> cases;
    for (const CpuCore& core : CPU_CORES) {
        // SKOR.COM opens top.dat first (3Dh); PLACE.COM reads its candidate
        // from handle 0 first (3Fh).
        cases.push_back({core, &PROGRAMS[0], "\x3D"});
        cases.push_back({core, &PROGRAMS[1], "\x3F"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Mame, CoreStart, testing::ValuesIn(core_cases()), testing::PrintToStringParamName());

}  // namespace
