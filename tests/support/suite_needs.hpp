#pragma once

// What the emulator suites need from outside the project: programs, and the
// test data the build points at. A suite declares its needs once, in
// tests/dos_suites.cmake, which hands them to its process as SKOR_SUITE_NEEDS;
// before any of its tests runs, every need is checked, and a suite with
// needs missing is skipped as a whole (under CI, CI=true, it fails, so that
// a broken path cannot turn suites off unnoticed).

#include <string>

namespace testing {
class Environment;
}

namespace skor_test {

/// The check of the needs of the suite this process runs, for
/// testing::AddGlobalTestEnvironment.
testing::Environment* suite_needs_check();

/// What keeps `need` (dosbox, qemu, mtools, mame, freedos_floppy, xt_rom)
/// from being met here; empty when it is met.
struct Missing {
    std::string what;     // in a few words, with the path looked at
    std::string details;  // what it is, where it comes from, how to point the build at it
};
Missing missing(const std::string& need);

/// True under CI (CI=true in the environment).
bool under_ci();

}  // namespace skor_test
