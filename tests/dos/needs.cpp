#include "dos/needs.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "dos_test_config.hpp"
#include "support/run_program.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

std::string sha256(const fs::path& file)
{
    const Outcome o = run_program("/usr/bin/env", fs::path(file).parent_path(), {}, {"sha256sum", file.string()});
    return o.status == 0 ? o.out.substr(0, o.out.find(' ')) : "(unreadable)";
}

// A need of tests/dos/needs.txt: met when every row of it found its
// program or folder.
NeedState program(const std::string& need)
{
    bool known = false;
    for (const config::ProgramNeed& row : config::PROGRAM_NEEDS) {
        if (row.need != need) {
            continue;
        }
        known = true;
        if (*row.found == '\0' || !fs::exists(row.found)) {
            return {std::string(row.what) + ": " + row.source, {}};
        }
    }
    if (!known) {
        return {"an unknown need, neither a program of tests/dos/needs.txt nor test data of tests/dos_suites.cmake",
                {}};
    }
    return {};
}

// Which file of test data at `path`, `what` in a few words, has other
// bytes than the CI's; empty when it has the CI's.
std::string other_bytes(const fs::path& path, const std::string& what, const char* ci_sha256)
{
    const std::string sha = sha256(path);
    return sha == ci_sha256 ? "" : "the " + what + " at " + path.string() + " has SHA-256 " + sha + ", not the CI's";
}

// A file of test data at `path`, `what` in a few words: missing when it is
// not there, or under CI when its bytes are not the CI's (another file
// serves elsewhere).
NeedState test_file(const fs::path& path, const std::string& what, const char* ci_sha256, const std::string& details)
{
    if (!fs::is_regular_file(path)) {
        return {"no " + what + " at " + path.string() + ": " + details, {}};
    }
    std::string other = other_bytes(path, what, ci_sha256);
    if (!other.empty() && under_ci()) {
        return {other + ": " + details, {}};
    }
    return {{}, other};
}

NeedState boot_floppy()
{
    return test_file(config::FREEDOS_IMAGE, "FreeDOS boot floppy", config::FREEDOS_IMAGE_SHA256,
                     std::string("a FreeDOS boot floppy: the CI's is a copy of the FreeDOS project's ") +
                         "\"Ripcord\" boot disk with an AUTOEXEC.BAT of its own, kernel build 2040 with "
                         "FreeCOM 0.82 pl 3, 737,280 bytes, SHA-256 " +
                         config::FREEDOS_IMAGE_SHA256 +
                         "; the FreeDOS project publishes its boot disks at freedos.org; point the build at one "
                         "with -DSKOR_FREEDOS_IMAGE=/path/to/freedos.img or SKOR_FREEDOS_IMAGE in the environment");
}

NeedState msdos_boot_floppy()
{
    return test_file(config::MSDOS_IMAGE, "MS-DOS boot floppy", config::MSDOS_IMAGE_SHA256,
                     std::string("an MS-DOS 4.00 boot floppy: the CI's is a 1.44 MB floppy built from the v4.0 ") +
                         "folder of Microsoft's MS-DOS source release (MIT) with the tools that release holds, "
                         "1,474,560 bytes, SHA-256 " +
                         config::MSDOS_IMAGE_SHA256 +
                         "; the sources are at github.com/microsoft/MS-DOS; point the build at one with "
                         "-DSKOR_MSDOS_IMAGE=/path/to/msdos.img or SKOR_MSDOS_IMAGE in the environment");
}

NeedState package_installer()
{
    return test_file(config::FDINST, "FDINST16.EXE", config::FDINST_SHA256,
                     std::string("FDINST16.EXE, the light package installer of FDNPKG16 (MIT), the CI's with ") +
                         "SHA-256 " + config::FDINST_SHA256 +
                         ", from github.com/sparky4/fdnpkg16; point the build at it with "
                         "-DSKOR_FDINST=/path/to/FDINST16.EXE or SKOR_FDINST in the environment");
}

// The XT BIOS, and the CGA font where the folder has one: other bytes than
// the CI's serve, under CI too.
NeedState xt_bios()
{
    const fs::path bios = fs::path(config::XT_ROMS) / config::XT_BIOS;
    if (!fs::is_regular_file(bios)) {
        return {std::string("no ") + config::XT_BIOS + " in the XT ROM folder " + config::XT_ROMS +
                    ": GLaBIOS 0.2.6's 8 KB XT build, the free PC/XT BIOS (GPLv3), SHA-256 " +
                    config::XT_BIOS_SHA256 +
                    ", from its release at github.com/640-KB/GLaBIOS; point the build at its folder with "
                    "-DSKOR_XT_ROMS=/path/to/folder or SKOR_XT_ROMS in the environment",
                {}};
    }
    std::string other = other_bytes(bios, "XT BIOS", config::XT_BIOS_SHA256);
    const fs::path font = fs::path(config::XT_ROMS) / config::XT_FONT;
    if (fs::is_regular_file(font)) {
        const std::string font_other = other_bytes(font, "CGA font", config::XT_FONT_SHA256);
        other += other.empty() || font_other.empty() ? font_other : ", and " + font_other;
    }
    return {{}, other};
}

NeedState find_state(const std::string& need)
{
    if (need == "freedos_floppy") {
        return boot_floppy();
    }
    if (need == "msdos_floppy") {
        return msdos_boot_floppy();
    }
    if (need == "fdinst") {
        return package_installer();
    }
    if (need == "xt_rom") {
        return xt_bios();
    }
    return program(need);
}

}  // namespace

bool under_ci()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

const NeedState& need_state(const std::string& need)
{
    static std::map<std::string, NeedState> found;
    const auto known = found.find(need);
    return known != found.end() ? known->second : found[need] = find_state(need);
}

Needs with(Needs needs, const Needs& more)
{
    for (const std::string& need : more) {
        if (std::find(needs.begin(), needs.end(), need) == needs.end()) {
            needs.push_back(need);
        }
    }
    return needs;
}

void DosTest::SetUp()
{
    std::string missed;
    for (const std::string& need : needs()) {
        const NeedState& state = need_state(need);
        if (!state.missing.empty()) {
            RecordProperty("missing_" + need, state.missing);
            missed += "\n- " + need + ": " + state.missing;
        } else if (!state.other_bytes.empty()) {
            RecordProperty("other_bytes_" + need, state.other_bytes);
        }
    }
    if (missed.empty()) {
        return;
    }
    if (under_ci()) {
        FAIL() << "CI=true: every DOS test must run, and this one misses" << missed;
    }
    GTEST_SKIP() << "for want of:" << missed;
}

}  // namespace skor_test
