#pragma once

// FreeDOS under qemu as a DOS machine: a real DOS kernel on FAT floppies.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/qemu_monitor.hpp"

namespace skor_test {

/// Which floppies FreeDOS finds the tree and the results on. A: is always a
/// copy of the boot floppy.
struct FreeDosDisks {
    enum class Layout {
        DataFloppy,      // the tree on a floppy of its own, as B:
        FullDataFloppy,  // the same, filled to 0 bytes free; the results on A:
        GivenFloppy,     // `image` as B:, used and written in place; the tree on A:
    };
    Layout layout;
    std::filesystem::path image;
    /// With a given floppy, the command line a user starts qemu with, one
    /// word an entry, naming the boot floppy BOOT_FLOPPY and the image by
    /// its file name; empty: the harness's own machine and drives.
    std::vector<std::string> user_command;

    static FreeDosDisks data_floppy() { return {Layout::DataFloppy, {}, {}}; }
    static FreeDosDisks full_data_floppy() { return {Layout::FullDataFloppy, {}, {}}; }
    static FreeDosDisks given_floppy(std::filesystem::path image, std::vector<std::string> user_command = {})
    {
        return {Layout::GivenFloppy, std::move(image), std::move(user_command)};
    }

    /// The file name a user's command line gives the boot floppy.
    static constexpr const char* BOOT_FLOPPY = "FDBOOT.IMG";

    /// The drives: the boot floppy's and the second floppy's.
    static constexpr const char* BOOT_DRIVE = "A:";
    static constexpr const char* SECOND_DRIVE = "B:";

    /// Everything that depends on the layout.
    bool tree_on_boot_floppy() const { return layout == Layout::GivenFloppy; }
    bool results_apart() const { return layout == Layout::FullDataFloppy; }  // on A:, away from the tree
    bool makes_data_floppy() const { return layout != Layout::GivenFloppy; }
    bool fills_data_floppy() const { return layout == Layout::FullDataFloppy; }
    std::string tree_drive() const { return tree_on_boot_floppy() ? BOOT_DRIVE : SECOND_DRIVE; }
    std::string results_drive() const { return tree_on_boot_floppy() || results_apart() ? BOOT_DRIVE : SECOND_DRIVE; }
    std::string given_drive() const { return layout == Layout::GivenFloppy ? SECOND_DRIVE : ""; }
};

/// Something that works FreeDOS's keyboard and reads its screen while the
/// batch runs; empty when all went as it expected, otherwise what went
/// wrong (the machine is then stopped).
using Operator = std::function<std::string(QemuMonitor&)>;

/// FreeDOS from the boot floppy under qemu, as a 486, with the tree on the
/// floppies its `FreeDosDisks` say, copied there with mtools and read back
/// byte for byte afterwards, and `operate`, when there is one, at the
/// keyboard. qemu's monitor reads its screen when it hangs.
class FreeDos : public DosMachine {
public:
    explicit FreeDos(FreeDosDisks disks = FreeDosDisks::data_floppy(), Operator operate = {})
        : disks_(std::move(disks)), operate_(std::move(operate))
    {
    }

    std::string name() const override;
    Needs needs() const override { return {"qemu", "mtools", "freedos_floppy"}; }
    std::string drive() const override { return disks_.tree_drive(); }
    std::string results() const override { return disks_.results_drive() + "\\" + RESULTS_FOLDER; }
    std::string floppy_drive() const override { return disks_.given_drive(); }

private:
    Ending start(const std::filesystem::path& tree) const override;

    FreeDosDisks disks_;
    Operator operate_;
};

}  // namespace skor_test
