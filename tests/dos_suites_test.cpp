// The DOS suites' filters against the DOS tests: each test must be in
// exactly one suite, or it would never run (in none) or start its machine
// twice (in two).

#include <gtest/gtest.h>

#include <string>

#include "dos/needs.hpp"

namespace {

using namespace skor_test;

TEST(DosSuites, EveryDosTestInExactlyOneSuite)
{
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    int tests = 0;
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *all.GetTestSuite(i);
        if (std::string(suite.name()) == "DosSuites") {
            continue;
        }
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
            EXPECT_EQ(suites_of(name).size(), 1U) << name << " is in this many suites of tests/dos_suites.cmake";
            ++tests;
        }
    }
    EXPECT_GT(tests, 0);
}

TEST(DosSuites, FiltersSelectAsGtestDoes)
{
    struct Row {
        const char* filter;
        const char* test;
        bool selected;
    };
    const Row rows[] = {
        {"Dosbox/*", "Dosbox/DosRun.SameAsHostWithDosLineEnds/NoFiles", true},
        {"Dosbox/*", "FreeDos/DosRun.SameAsHostWithDosLineEnds/NoFiles", false},
        {"*/DosFault.*/NoEntry", "FreeDos/DosFault.EveryFileCallFailedInTurn/NoEntry", true},
        {"*/DosFault.*/NoEntry", "FreeDos/DosFault.EveryFileCallFailedInTurn/NoEntryAtAll", false},
        {"A.*:B.*", "B.x", true},
        {"A.?", "A.xy", false},
        {"*-B.*", "B.x", false},
        {"-B.*", "C.x", true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(filter_selects(row.filter, row.test), row.selected) << row.filter << " on " << row.test;
    }
}

}  // namespace
