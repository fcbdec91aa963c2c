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

Missing program(const char* path, const std::string& name, const std::string& package)
{
    if (*path != '\0' && fs::is_regular_file(path)) {
        return {};
    }
    return {name + " is not installed", "Debian's " + package + "; bash tools/check installs it"};
}

// A file of test data at `path`, `what` in a few words: missing when it is
// not there, or under CI when its bytes are not the CI's (another file
// serves elsewhere).
Missing test_file(const fs::path& path, const std::string& what, const char* ci_sha256, const std::string& details)
{
    if (!fs::is_regular_file(path)) {
        return {"no " + what + " at " + path.string(), details};
    }
    if (under_ci()) {
        if (const std::string sha = sha256(path); sha != ci_sha256) {
            return {"the " + what + " at " + path.string() + " has SHA-256 " + sha + ", not the CI's", details};
        }
    }
    return {};
}

Missing boot_floppy()
{
    return test_file(config::FREEDOS_IMAGE, "FreeDOS boot floppy", config::FREEDOS_IMAGE_SHA256,
                     std::string("a FreeDOS boot floppy: the CI's is a copy of the FreeDOS project's ") +
                         "\"Ripcord\" boot disk with an AUTOEXEC.BAT of its own, kernel build 2040 with "
                         "FreeCOM 0.82 pl 3, 737,280 bytes, SHA-256 " +
                         config::FREEDOS_IMAGE_SHA256 +
                         "; the FreeDOS project publishes its boot disks at freedos.org; point the build at one "
                         "with -DSKOR_FREEDOS_IMAGE=/path/to/freedos.img or SKOR_FREEDOS_IMAGE in the environment");
}

Missing package_installer()
{
    return test_file(config::FDINST, "FDINST16.EXE", config::FDINST_SHA256,
                     std::string("FDINST16.EXE, the light package installer of FDNPKG16 (MIT), the CI's with ") +
                         "SHA-256 " + config::FDINST_SHA256 +
                         ", from github.com/sparky4/fdnpkg16; point the build at it with "
                         "-DSKOR_FDINST=/path/to/FDINST16.EXE or SKOR_FDINST in the environment");
}

Missing xt_bios()
{
    const fs::path bios = fs::path(config::XT_ROMS) / config::XT_BIOS;
    if (fs::is_regular_file(bios)) {
        return {};
    }
    return {std::string("no ") + config::XT_BIOS + " in the XT ROM folder " + config::XT_ROMS,
            std::string("GLaBIOS 0.2.6's 8 KB XT build, the free PC/XT BIOS (GPLv3), SHA-256 ") +
                config::XT_BIOS_SHA256 +
                ", from its release at github.com/640-KB/GLaBIOS; point the build at its folder with "
                "-DSKOR_XT_ROMS=/path/to/folder or SKOR_XT_ROMS in the environment"};
}

}  // namespace

bool under_ci()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

Missing missing(const std::string& need)
{
    if (need == "dosbox") {
        return program(config::DOSBOX, "dosbox", "dosbox");
    }
    if (need == "dosbox_x") {
        return program(config::DOSBOX_X, "DOSBox-X", "dosbox-x");
    }
    if (need == "qemu") {
        return program(config::QEMU, "qemu-system-i386", "qemu-system-x86");
    }
    if (need == "mtools") {
        return program(config::MCOPY, "mtools", "mtools");
    }
    if (need == "unzip") {
        return program(config::UNZIP, "unzip", "unzip");
    }
    if (need == "mame") {
        // MAME loads any plugin through the boot.lua of its own plugin folder.
        Missing m = program(config::MAME, "MAME", "mame");
        if (m.what.empty() && !fs::is_regular_file(fs::path(config::MAME_PLUGINS) / "boot.lua")) {
            m = {"MAME's plugin folder is missing", "Debian's mame-data; bash tools/check installs it"};
        }
        return m;
    }
    if (need == "freedos_floppy") {
        return boot_floppy();
    }
    if (need == "fdinst") {
        return package_installer();
    }
    if (need == "xt_rom") {
        return xt_bios();
    }
    return {"an unknown need: " + need, "tests/dos_suites.cmake names the needs there are"};
}

namespace {

// A gtest filter's pattern: * any run of characters, ? any one.
bool pattern_matches(const char* pattern, const char* end, const char* name)
{
    if (pattern == end) {
        return *name == '\0';
    }
    if (*pattern == '*') {
        return pattern_matches(pattern + 1, end, name) || (*name != '\0' && pattern_matches(pattern, end, name + 1));
    }
    return *name != '\0' && (*pattern == '?' || *pattern == *name) && pattern_matches(pattern + 1, end, name + 1);
}

bool any_pattern_matches(const std::string& patterns, const std::string& name)
{
    for (size_t from = 0; from <= patterns.size();) {
        const size_t to = std::min(patterns.find(':', from), patterns.size());
        if (to > from && pattern_matches(patterns.data() + from, patterns.data() + to, name.c_str())) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

// What `need` misses, found once for the process: the floppy's checksum
// takes a while.
const Missing& missing_once(const std::string& need)
{
    static std::map<std::string, Missing> found;
    const auto known = found.find(need);
    return known != found.end() ? known->second : found[need] = missing(need);
}

}  // namespace

bool filter_selects(const std::string& filter, const std::string& test)
{
    const size_t minus = filter.find('-');
    const std::string selected = filter.substr(0, minus);
    return any_pattern_matches(selected.empty() ? "*" : selected, test) &&
           (minus == std::string::npos || !any_pattern_matches(filter.substr(minus + 1), test));
}

std::vector<std::string> suites_of(const std::string& test)
{
    std::vector<std::string> names;
    for (const config::DosSuite& suite : config::DOS_SUITES) {
        if (filter_selects(suite.filter, test)) {
            names.emplace_back(suite.name);
        }
    }
    return names;
}

void DosTest::SetUp()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const std::vector<std::string> suites = suites_of(name);
    ASSERT_EQ(suites.size(), 1U) << name << " is in " << suites.size()
                                 << " of the suites that tests/dos_suites.cmake declares, not in one";
    std::string reasons;
    std::string details;
    for (const config::DosSuite& suite : config::DOS_SUITES) {
        if (suite.name != suites.front()) {
            continue;
        }
        for (const char* need : suite.needs) {
            const Missing& m = missing_once(need);
            if (!m.what.empty()) {
                reasons += (reasons.empty() ? "" : "; ") + m.what;
                details += "\n- " + m.what + " (" + need + "): " + m.details;
            }
        }
    }
    if (reasons.empty()) {
        return;
    }
    if (under_ci()) {
        FAIL() << reasons << " (CI=true: the suite " << suites.front() << " must run)" << details;
    }
    GTEST_SKIP() << reasons << details;
}

}  // namespace skor_test
