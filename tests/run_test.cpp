// The whole program, run as a user runs it: in a fresh folder, comparing the
// console output, the exit status and both files byte for byte.

#include <gtest/gtest.h>

#include "support/run_cases.hpp"

namespace {

using namespace skor_test;

class Run : public testing::TestWithParam<RunCase> {};

TEST_P(Run, OutputStatusAndFiles)
{
    const RunCase& c = GetParam();
    ScratchDir dir;
    set_up(dir.path(), c);

    const auto outcome = run_program(SKOR_PROGRAM, dir.path(), {}, c.args);

    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, c.status);
    expect_files(dir.path(), c);
}

INSTANTIATE_TEST_SUITE_P(Cases, Run, testing::ValuesIn(run_cases()),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(Run, SettingsFileShorterThanWordGrowsToEightBytes)
{
    ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", "xyz");
    const auto outcome = run_program(SKOR_PROGRAM, dir.path());
    EXPECT_EQ(outcome.status, 0);
    const auto settings = dir.read("ayar.opt");
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->size(), 8u);
    // What fills bytes 3 to 5 is the file system's business.
    EXPECT_EQ(settings->substr(0, 3), "xyz");
    EXPECT_EQ(settings->substr(6), Bytes(2, '\0'));
}

}  // namespace
