#pragma once

// What the DOS tests need from outside the project, whether each need is met
// here, and the fixture that skips a test missing one.
//
// A need is a program of tests/dos/needs.txt (with its Debian package) or
// test data the build points at (tests/dos_suites.cmake): the FreeDOS and
// MS-DOS boot floppies (freedos_floppy, msdos_floppy), FDINST16 (fdinst)
// and the XT BIOS (xt_rom). A machine
// says what a run on it needs (DosMachine::needs), and a test's fixture
// what the test needs: its machine's needs, and any of its own. The
// fixture's SetUp checks them before the test, whatever starts the test
// program: one that is missing skips the test, the message naming each need
// missed and where it comes from; under CI (CI=true) the test fails
// instead, so that a broken path cannot turn the DOS proof off unnoticed.

#include <gtest/gtest.h>

#include <string>

#include "dos/dos_machine.hpp"

namespace skor_test {

/// What is known of a need here.
struct NeedState {
    std::string missing;      // what keeps it from being met, and where it comes from; empty: met
    std::string other_bytes;  // test data that serves with other bytes than the CI's: which
};

/// The state of `need`, found once a process: the floppy's checksum takes
/// a while.
const NeedState& need_state(const std::string& need);

/// True under CI (CI=true in the environment).
bool under_ci();

/// `needs`, then those of `more` it lacks.
Needs with(Needs needs, const Needs& more);

/// The fixture of every DOS test. Before the test, its needs: each one
/// missing is a property `missing_NEED` of the test in its report, each
/// served by other bytes than the CI's a property `other_bytes_NEED`, the
/// values their NeedState's texts (tools/test_counts.py reads them).
class DosTest : public testing::Test {
protected:
    /// What the test needs: its machine's needs, and any of its own.
    virtual Needs needs() const = 0;

    void SetUp() override;
};

/// The fixture of a test whose parameter is a row of a table of DOS cases:
/// it needs what the row's machine needs.
class DosRowTest : public DosTest, public testing::WithParamInterface<DosRow> {
protected:
    Needs needs() const override { return GetParam().run->machine().needs(); }
};

}  // namespace skor_test
