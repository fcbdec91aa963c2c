#include "dos/suite_needs.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>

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

Missing boot_floppy()
{
    const fs::path image = config::FREEDOS_IMAGE;
    const std::string details = std::string("a FreeDOS boot floppy: the CI's is the FreeDOS project's \"Ripcord\" ") +
                                "boot disk, kernel build 2040 with FreeCOM 0.82 pl 3, 737,280 bytes, SHA-256 " +
                                config::FREEDOS_IMAGE_SHA256 +
                                "; point the build at one with -DSKOR_FREEDOS_IMAGE=/path/to/freedos.img or "
                                "SKOR_FREEDOS_IMAGE in the environment";
    if (!fs::is_regular_file(image)) {
        return {"no FreeDOS boot floppy at " + image.string(), details};
    }
    // Another floppy serves, but not under CI.
    if (under_ci()) {
        if (const std::string sha = sha256(image); sha != config::FREEDOS_IMAGE_SHA256) {
            return {"the FreeDOS boot floppy at " + image.string() + " has SHA-256 " + sha + ", not the CI's", details};
        }
    }
    return {};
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
    if (need == "qemu") {
        return program(config::QEMU, "qemu-system-i386", "qemu-system-x86");
    }
    if (need == "mtools") {
        return program(config::MCOPY, "mtools", "mtools");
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
    if (need == "xt_rom") {
        return xt_bios();
    }
    return {"an unknown need: " + need, "tests/dos_suites.cmake names the needs there are"};
}

}  // namespace skor_test
