// The DOS suites' filters against the DOS tests, as gtest itself selects
// them: this test program lists its tests under each suite's filter, and
// each DOS test must be in exactly one suite, or it would never run (in
// none) or start its machine twice (in two).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dos_test_config.hpp"
#include "support/run_program.hpp"
#include "support/scratch.hpp"

namespace {

using namespace skor_test;

// The test program's suites that are no DOS suite's: tests/dos_suites.cmake
// runs each as a ctest entry of its own, on no DOS machine.
const std::set<std::string> NOT_DOS_SUITES = {"DosSuites.", "DosHarness."};

// The tests that this test program lists under `filter`, as "Suite.Name",
// but for those of NOT_DOS_SUITES.
std::set<std::string> listed(const std::string& filter)
{
    const ScratchDir dir;
    const Outcome o = run_program("/proc/self/exe", dir.path(), {}, {"--gtest_list_tests", "--gtest_filter=" + filter});
    EXPECT_EQ(o.status, 0) << filter << ": " << o.err;
    std::set<std::string> tests;
    std::istringstream lines(o.out);
    std::string suite;
    for (std::string line; std::getline(lines, line);) {
        // A suite's line, then its tests' lines, indented; either may end
        // with a comment naming the parameter.
        const std::string name = line.substr(0, line.find("  #", 2));
        if (name.rfind("  ", 0) != 0) {
            suite = name;
        } else if (!NOT_DOS_SUITES.contains(suite)) {
            tests.insert(suite + name.substr(2));
        }
    }
    return tests;
}

TEST(DosSuites, EveryDosTestInExactlyOneSuite)
{
    std::map<std::string, std::vector<std::string>> suites_of;
    for (const config::DosSuite& suite : config::DOS_SUITES) {
        const std::set<std::string> tests = listed(suite.filter);
        EXPECT_FALSE(tests.empty()) << "the suite " << suite.name << " selects no test";
        for (const std::string& test : tests) {
            suites_of[test].push_back(suite.name);
        }
    }
    const std::set<std::string> all = listed("*");
    ASSERT_FALSE(all.empty());
    for (const std::string& test : all) {
        std::string suites;
        for (const std::string& suite : suites_of[test]) {
            suites += " " + suite;
        }
        EXPECT_EQ(suites_of[test].size(), 1U) << test << " is in " << suites_of[test].size()
                                             << " of the suites of tests/dos_suites.cmake:" << suites;
    }
}

// What a suite's process is made of, for its exit status below; disabled,
// so that no suite runs them but through it.
TEST(DosSuites, DISABLED_Passes) {}
TEST(DosSuites, DISABLED_Skips) { GTEST_SKIP() << "a skip for the exit status"; }
TEST(DosSuites, DISABLED_Fails) { FAIL() << "a failure for the exit status"; }

// ctest calls a suite skipped by its exit status: only a suite whose tests
// all skipped may give it.
TEST(DosSuites, SkippedOnlyWhenEveryTestSkipped)
{
    const struct {
        const char* tests;
        int status;
    } suites[] = {
        {"Skips", config::SKIP_STATUS},
        {"Skips:Fails", 1},
        {"Skips:Passes", 0},
        {"Passes", 0},
    };
    for (const auto& suite : suites) {
        std::string filter;
        std::istringstream names(suite.tests);
        for (std::string name; std::getline(names, name, ':');) {
            filter += (filter.empty() ? "" : ":") + std::string("DosSuites.DISABLED_") + name;
        }
        const ScratchDir dir;
        const Outcome o = run_program("/proc/self/exe", dir.path(), {},
                                      {"--gtest_also_run_disabled_tests", "--gtest_filter=" + filter});
        EXPECT_EQ(o.status, suite.status) << suite.tests << ":\n" << o.out;
    }
}

}  // namespace
