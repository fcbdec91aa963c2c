#pragma once

// A DOS booted from its own floppy under qemu as a DOS machine, FreeDOS
// among them: a real DOS kernel on FAT floppies.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/qemu_monitor.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

/// Which floppies the DOS finds the tree and the results on (FreeDOS's
/// and MS-DOS's alike). A: is always a copy of the boot floppy; B: is `image`, used and written in place, or,
/// without one, a blank floppy of `data_kb` KB made for the start.
struct FreeDosDisks {
    /// The drives: the boot floppy's and the second floppy's.
    static constexpr const char* BOOT_DRIVE = "A:";
    static constexpr const char* SECOND_DRIVE = "B:";
    /// The file name a user's command line gives the boot floppy.
    static constexpr const char* BOOT_FLOPPY = "FDBOOT.IMG";

    std::filesystem::path image;
    int data_kb = 1440;
    /// The drives that hold the tree and the results folder.
    std::string tree_drive = SECOND_DRIVE;
    std::string results_drive = SECOND_DRIVE;
    /// B: filled to 0 bytes free once the tree is on it.
    bool fill = false;
    /// With `image`, the command line a user starts qemu with, one word an
    /// entry, naming the boot floppy BOOT_FLOPPY and the image by its file
    /// name, each a word of its own or a -drive's last option file=NAME;
    /// empty: the harness's own machine and drives.
    std::vector<std::string> user_command;

    /// The tree on a floppy of its own, as B:.
    static FreeDosDisks data_floppy(int kb = 1440)
    {
        FreeDosDisks disks;
        disks.data_kb = kb;
        return disks;
    }
    /// The same, filled to 0 bytes free; the results on A:.
    static FreeDosDisks full_data_floppy()
    {
        FreeDosDisks disks;
        disks.results_drive = BOOT_DRIVE;
        disks.fill = true;
        return disks;
    }
    /// `image` as B:; the tree on A:.
    static FreeDosDisks given_floppy(std::filesystem::path image, std::vector<std::string> user_command = {})
    {
        FreeDosDisks disks;
        disks.image = std::move(image);
        disks.tree_drive = BOOT_DRIVE;
        disks.results_drive = BOOT_DRIVE;
        disks.user_command = std::move(user_command);
        return disks;
    }
};

/// Something that works the DOS's keyboard and reads its screen while the
/// batch runs; empty when all went as it expected, otherwise what went
/// wrong (the machine is then stopped).
using Operator = std::function<std::string(QemuMonitor&)>;

/// A DOS that qemu boots from a floppy of its own: its name, the need that
/// stands for the floppy (dos/needs.hpp) and where the build found it.
struct QemuBootFloppy {
    const char* dos;
    const char* need;
    const char* image;
};

/// A DOS from its boot floppy under qemu, as a 486, with the tree on the
/// floppies its `FreeDosDisks` say, copied there with mtools and read back
/// byte for byte afterwards, and `operate`, when there is one, at the
/// keyboard. The copy's AUTOEXEC.BAT calls RUN.BAT and powers qemu off. A
/// start that has not powered off within `seconds` hangs: qemu's monitor
/// reads its screen, and qemu is stopped.
class QemuDos : public DosMachine {
public:
    QemuDos(const QemuBootFloppy& boot, FreeDosDisks disks, Operator operate, int seconds)
        : boot_(boot), disks_(std::move(disks)), operate_(std::move(operate)), seconds_(seconds)
    {
    }

    std::string name() const override;
    Needs needs() const override { return {"qemu", "mtools", boot_.need}; }
    std::string drive() const override { return disks_.tree_drive; }
    std::string results() const override { return disks_.results_drive + "\\" + RESULTS_FOLDER; }
    std::string floppy_drive() const override { return disks_.image.empty() ? "" : FreeDosDisks::SECOND_DRIVE; }

private:
    Ending start(const std::filesystem::path& tree) const override;

    QemuBootFloppy boot_;
    FreeDosDisks disks_;
    Operator operate_;
    int seconds_;
};

/// FreeDOS from the boot floppy the build was pointed at.
class FreeDos : public QemuDos {
public:
    explicit FreeDos(FreeDosDisks disks = FreeDosDisks::data_floppy(), Operator operate = {},
                     int seconds = EMULATOR_TIMEOUT)
        : QemuDos({"FreeDOS", "freedos_floppy", config::FREEDOS_IMAGE}, std::move(disks), std::move(operate),
                  seconds)
    {
    }
};

}  // namespace skor_test
