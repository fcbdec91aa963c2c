// The whole program, run as a user runs it: in a fresh folder, as a user who
// is not root, comparing the console output, the exit status and both files
// byte for byte.

#include <gtest/gtest.h>

#include <ostream>

#include "support/run_cases.hpp"
#include "support/same_bytes.hpp"
#include "support/unprivileged_run.hpp"

namespace {

using namespace skor_test;

class Run : public testing::TestWithParam<RunCase> {};

TEST_P(Run, OutputStatusAndFiles)
{
    const RunCase& c = GetParam();
    ScratchDir dir;
    set_up(dir.path(), c);

    const auto outcome = run_built_unprivileged(SKOR_PROGRAM, dir.path(), c.args);

    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, c.status);
    expect_files(dir.path(), c);
}

INSTANTIATE_TEST_SUITE_P(Cases, Run, testing::ValuesIn(run_cases()), testing::PrintToStringParamName());

TEST(Run, SettingsFileShorterThanWordGrowsToEightBytes)
{
    ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", "xyz");
    const auto outcome = run_built(SKOR_PROGRAM, dir.path());
    EXPECT_EQ(outcome.status, 0);
    // A file that is gone reads as "(gone)", and fails on its size.
    const Bytes settings = dir.read("ayar.opt").value_or("(gone)");
    ASSERT_EQ(settings.size(), 8u) << testing::PrintToString(settings);
    // What fills bytes 3 to 5 is the file system's business.
    EXPECT_EQ(settings.substr(0, 3), "xyz");
    EXPECT_EQ(settings.substr(6), Bytes(2, '\0'));
}

// The console as a user can break it from the shell. Lost output makes the
// run fail with 255, but the files are written as in a run whose console
// works; a closed standard input is only the end of input.
struct ConsoleCase {
    const char* name;
    const char* program;
    const char* input;
    const char* redirect;  // for the shell
    int status;
    bool has_table = true;  // false: no "top.dat", so the run ends with 1
};

void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

class BrokenConsole : public testing::TestWithParam<ConsoleCase> {};

TEST_P(BrokenConsole, FilesAsInANormalRun)
{
    const ConsoleCase& c = GetParam();
    const auto run = [&](const ScratchDir& dir, const std::string& redirect) {
        if (c.has_table) {
            dir.write("top.dat", "");
        }
        dir.write("ayar.opt", SETTINGS);
        return run_program("/bin/sh", dir.path(), c.input, shell_running("exec \"$@\" " + redirect, c.program));
    };
    ScratchDir normal;
    ASSERT_EQ(run(normal, "").status, c.has_table ? 0 : 1);
    ScratchDir broken;

    const auto outcome = run(broken, c.redirect);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(same_bytes(broken.read("top.dat"), normal.read("top.dat")));
    EXPECT_TRUE(same_bytes(broken.read("ayar.opt"), normal.read("ayar.opt")));
}

const ConsoleCase console_cases[] = {
    {"ProgramToFullDevice", SKOR_PROGRAM, "", ">/dev/full", 255},
    {"ProgramWithOutputClosed", SKOR_PROGRAM, "", ">&-", 255},
    {"ProgramWithInputClosed", SKOR_PROGRAM, "", "<&-", 0},
    // fopen then gives each file descriptor 0, which it must leave; what
    // the program prints is lost, and both files are as in a normal run.
    {"ProgramWithAllStandardStreamsClosed", SKOR_PROGRAM, "", "<&- >&- 2>&-", 255},
    // A file that cannot be opened is the status to report, lost output or not.
    {"NoTableToFullDevice", SKOR_PROGRAM, "", ">/dev/full", 1, false},
    // With output closed the table must not take descriptor 1, or the
    // prompt lands in it.
    {"PlacingToFullDevice", PLACE_DRIVER, "5000\nali\n", ">/dev/full", 255},
    {"PlacingWithOutputClosed", PLACE_DRIVER, "5000\nali\n", ">&-", 255},
    {"PlacingWithInputClosed", PLACE_DRIVER, "", "<&-", 0},
    // The fault tests' driver runs the program's own file stream, so it keeps
    // the table off descriptor 1 too.
    {"FaultDriverWithOutputClosed", FAULTY_DRIVER, "5000\nali\n", ">&-", 255},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenConsole, testing::ValuesIn(console_cases), testing::PrintToStringParamName());

}  // namespace
