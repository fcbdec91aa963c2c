/*
 * Decides whether the emulator suites have what they need outside the project. Each public check
 * keeps its first answer in a static, so later calls in the process neither look at the disk again
 * nor notice a change there. An empty problem means go ahead, and under_ci decides whether a
 * problem is fatal.
 */
#include "support/suite_checks.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/run_program.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// Unset, empty, "false" and "0" mean no CI. The comparison is exact, so "False" or "no" still
// counts as CI.
bool under_ci()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

SuiteCheck boot_floppy_check()
{
    const std::string image = FREEDOS_IMAGE;
    if (!fs::is_regular_file(image)) {
        return {"no FreeDOS boot floppy at " + image +
                    ": point the build at one with -DSKOR_FREEDOS_IMAGE=/path/to/freedos.img "
                    "or SKOR_FREEDOS_IMAGE in the environment",
                under_ci()};
    }
    if (!under_ci()) {
        return {};
    }
    // env finds sha256sum on the PATH, which run_program itself does not search.
    const Outcome o = run_program("/usr/bin/env", fs::path(image).parent_path(), {}, {"sha256sum", image});
    // The output is the hash, a space, then the file name, so the first word is the hash. With no
    // space, find gives npos and the whole output is taken.
    const std::string sha = o.out.substr(0, o.out.find(' '));
    if (o.status != 0 || sha != FREEDOS_IMAGE_SHA256) {
        return {"the FreeDOS boot floppy at " + image + " has SHA-256 " + (o.status == 0 ? sha : "(unreadable)") +
                    ", not " + FREEDOS_IMAGE_SHA256 + ", the one the CI runs on",
                true};
    }
    return {};
}

}  // namespace

const SuiteCheck& check_boot_floppy()
{
    static const SuiteCheck check = boot_floppy_check();
    return check;
}

const SuiteCheck& check_mame()
{
    // MAME loads any plugin through the boot.lua of its own plugin folder.
    static const bool installed =
        fs::is_regular_file(MAME) && fs::is_regular_file(fs::path(MAME_PLUGINS) / "boot.lua");
    static const SuiteCheck check =
        installed ? SuiteCheck{}
                  : SuiteCheck{"MAME is not installed (Debian's mame; bash tools/check installs it)", under_ci()};
    return check;
}

namespace {

SuiteCheck xt_roms_check()
{
    // A MAME problem is passed on whole, with its fatal flag, before any ROM is looked for.
    if (const SuiteCheck& mame = check_mame(); !mame.problem.empty()) {
        return mame;
    }
    // Stops at the first ROM absent, so with both gone the message names only the BIOS.
    for (const char* file : {XT_BIOS, XT_FONT}) {
        if (!fs::is_regular_file(fs::path(XT_ROMS) / file)) {
            return {std::string("no ") + file + " in the XT ROM folder " + XT_ROMS +
                        ": point the build at one with -DSKOR_XT_ROMS=/path/to/folder or SKOR_XT_ROMS in the "
                        "environment",
                    under_ci()};
        }
    }
    return {};
}

}  // namespace

const SuiteCheck& check_xt_roms()
{
    static const SuiteCheck check = xt_roms_check();
    return check;
}

}  // namespace skor_test
