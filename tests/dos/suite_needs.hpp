#pragma once

// What the emulator suites need from outside the project, programs and the
// test data the build points at, and whether each need is met here.

#include <string>

namespace skor_test {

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
