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
#include "dos/dos_machine.hpp"
#include "dos/needs.hpp"
#include "dos/xt_freedos.hpp"
#include "dos_test_config.hpp"
#include "support/dos_text.hpp"
#include "support/fixtures.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// A table that is not the seeded one, with bytes after it; with SETTINGS,
// whose bytes 6 and 7 are not zero, a run that did anything shows.
const Bytes OLD_TABLE = old_table() + TAIL;

struct Program {
    const char* file;
    const char* input;  // PLACE.COM: a candidate that would enter, and a name
    const char* name;   // for test names
};
const Program PROGRAMS[] = {{"SKOR.COM", "", "SKOR"}, {"PLACE.COM", "5000\r\nali\r\n", "PLACE"}};

// A folder for each program, C and its index in PROGRAMS.
void lay_out_programs(const fs::path& tree, DosBatch& batch)
{
    for (size_t i = 0; i < std::size(PROGRAMS); ++i) {
        const std::string id = case_id('C', i);
        make_case_folder(tree / id, OLD_TABLE, SETTINGS);
        write_file(tree / RESULTS_FOLDER / (id + ".IN"), PROGRAMS[i].input);
        batch.add(id, std::string("\\") + PROGRAMS[i].file + " <" + batch.results_file(id + ".IN"));
    }
}

// FreeDOS on each XT machine, and its one start.
const std::vector<XtFreeDos> xt_freedos(std::begin(XT_MACHINES), std::end(XT_MACHINES));
const std::vector<BatchRun>& xt_runs()
{
    static const std::vector<BatchRun> runs = [] {
        std::vector<BatchRun> all;
        all.reserve(xt_freedos.size());
        for (const XtFreeDos& machine : xt_freedos) {
            all.emplace_back(machine, lay_out_programs);
        }
        return all;
    }();
    return runs;
}

class XtFreeDosRun : public DosRowTest {};

TEST_P(XtFreeDosRun, SaysItNeedsA386AndTouchesNothing)
{
    const BatchRun& dos = *GetParam().run;
    // The batch ran on to its end: the machine did not hang.
    ASSERT_EQ(dos.failure(), "");
    const std::string id = GetParam().id('C');
    const DosResult result = dos.result(id);

    EXPECT_EQ(result.out, crlf(NEEDS_386));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(read_file(dos.tree() / id / "top.dat"), OLD_TABLE);
    EXPECT_EQ(read_file(dos.tree() / id / "ayar.opt"), SETTINGS);
}

// Each program on each machine, named for both ("pc_SKOR").
std::vector<DosRow> xt_rows()
{
    std::vector<DosRow> rows;
    for (size_t m = 0; m < std::size(XT_MACHINES); ++m) {
        for (DosRow row : dos_rows(xt_runs()[m], PROGRAMS)) {
            row.name = std::string(XT_MACHINES[m].system) + "_" + row.name;
            rows.push_back(row);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Mame, XtFreeDosRun, testing::ValuesIn(xt_rows()), testing::PrintToStringParamName());

struct CoreCase {
    CpuCore core;
    const Program* program;
    Bytes first_call;  // on a 386 or later: the first DOS call beyond output
};

void PrintTo(const CoreCase& c, std::ostream* os) { *os << c.core.name << "_" << c.program->name; }

class CoreStart : public DosTest, public testing::WithParamInterface<CoreCase> {
protected:
    Needs needs() const override { return cpu_core_needs(); }
};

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
        EXPECT_EQ(run.out, crlf(NOT_OPENED));
    } else {
        EXPECT_EQ(run.out, crlf(NEEDS_386));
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
