#pragma once

// Whether an emulator suite can run here: the outside files and programs it
// needs. What is missing means a skip, but under CI (CI=true) a failure, so
// that a broken path cannot turn suites off unnoticed.

#include <string>

namespace skor_test {

/// The XT BIOS and font, as the XT ROM folder names them.
inline constexpr const char* XT_BIOS = "glabios-0.2.6-8x.rom";
inline constexpr const char* XT_FONT = "cga-font.rom";

struct SuiteCheck {
    std::string problem;  // empty: go ahead
    bool fatal = false;   // under CI: fail rather than skip
};

/// Each checked once a process. Under CI the floppy must also be the one
/// the CI uses, byte for byte; elsewhere another floppy may serve (the
/// configure step says so).
const SuiteCheck& check_boot_floppy();
/// MAME itself, for the bare CPU cores.
const SuiteCheck& check_mame();
/// MAME and the XT BIOS and font, for FreeDOS on MAME's 8088 and V20 PCs.
/// ROM files with other checksums serve; the configure step says so.
const SuiteCheck& check_xt_roms();

}  // namespace skor_test

/// At the top of a test: skips it, or fails it under CI, when `check` has
/// a problem. The skip message starts with `mark`, by which ctest reports
/// the suite as skipped.
#define SKOR_NEED_SUITE(check, mark)                                          \
    do {                                                                      \
        const ::skor_test::SuiteCheck& suite_check = (check);                 \
        if (suite_check.fatal) {                                              \
            FAIL() << suite_check.problem << " (CI=true: it must run)";       \
        }                                                                     \
        if (!suite_check.problem.empty()) {                                   \
            GTEST_SKIP() << mark ": " << suite_check.problem;                 \
        }                                                                     \
    } while (false)

#define SKOR_NEED_FREEDOS() SKOR_NEED_SUITE(::skor_test::check_boot_floppy(), FREEDOS_SKIP_MARK)
#define SKOR_NEED_MAME() SKOR_NEED_SUITE(::skor_test::check_mame(), MAME_SKIP_MARK)
#define SKOR_NEED_XT_ROMS() SKOR_NEED_SUITE(::skor_test::check_xt_roms(), MAME_SKIP_MARK)
