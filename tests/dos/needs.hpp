#pragma once

// What the DOS suites need from outside the project (programs, and test data
// the build points at), whether each need is met here, and the check that
// skips a test whose suite misses one.
//
// Each suite is declared once, in tests/dos_suites.cmake, with its gtest
// filter and its needs; the build hands that table over as
// config::DOS_SUITES. A test finds its suite by that filter, whatever starts
// the test program, and its fixture's SetUp checks the suite's needs before
// the test runs: one that is missing skips the test, the message naming
// everything missed; under CI (CI=true) the test fails instead, so that a
// broken path cannot turn the DOS proof off unnoticed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skor_test {

/// What keeps `need` (dosbox, dosbox_x, qemu, mtools, unzip, mame, freedos_floppy,
/// fdinst, xt_rom) from being met here; empty when it is met.
struct Missing {
    std::string what;     // in a few words, with the path looked at
    std::string details;  // what it is, where it comes from, how to point the build at it
};
Missing missing(const std::string& need);

/// True under CI (CI=true in the environment).
bool under_ci();

/// True when `test` ("Suite.Name", as gtest names it) is one that `filter`
/// (a --gtest_filter: patterns with * and ?, apart by ':', those after a '-'
/// excluded) selects.
bool filter_selects(const std::string& filter, const std::string& test);

/// The names of the DOS suites whose filter selects `test`.
std::vector<std::string> suites_of(const std::string& test);

/// The fixture of every DOS test: before the test, the needs of its suite.
/// A skip's message is one line of what is missing, apart by "; ", then a
/// line "- WHAT (NEED): DETAILS" for each need.
class DosTest : public testing::Test {
protected:
    void SetUp() override;
};

}  // namespace skor_test
