#include "dos/freedos_qemu.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "dos/fat_image.hpp"
#include "dos/mtools.hpp"
#include "dos_test_config.hpp"
#include "support/run_program.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// A copy of the boot floppy `image` that powers qemu off after RUN.BAT,
// which changes to its own drive.
std::string make_boot_floppy(const fs::path& work, const char* image, const fs::path& boot,
                             const std::string& tree_drive)
{
    copy_floppy(image, boot);
    // Powers qemu off through its debug-exit port: mov al,0; out 0F4h,al; int 20h.
    write_file(work / "OFF.COM", Bytes("\xB0\x00\xE6\xF4\xCD\x20", 6));
    write_file(work / "AUTOEXEC.BAT", "@ECHO OFF\r\nCALL " + tree_drive + "\\RUN.BAT\r\n" +
                                          FreeDosDisks::BOOT_DRIVE + "\\OFF.COM\r\n");
    return run_mtools(work, {config::MCOPY, "-o", "-i", boot.string(), (work / "OFF.COM").string(),
                           (work / "AUTOEXEC.BAT").string(), "::/"});
}

// `word` of a user's command line with the file `name` it gives replaced by
// `with`: the word itself, or the file=NAME that ends a -drive word's options.
// Empty when the word does not give that file.
std::optional<std::string> with_file(const std::string& word, const std::string& name, const std::string& with)
{
    if (word == name) {
        return with;
    }
    const std::string option = "file=" + name;
    const size_t at = word.size() - std::min(word.size(), option.size());
    if (word.ends_with(option) && (at == 0 || word[at - 1] == ',')) {
        return word.substr(0, at) + "file=" + with;
    }
    return std::nullopt;
}

// The machine and its drives, `boot` as A: and `data` as B:: the user's
// command line where the disks give one, with the harness's program and
// files in place of the names it gives them, else a 486 with 4 MB. Empty
// when the user's line names the program or a file otherwise.
std::vector<std::string> machine_command(const FreeDosDisks& disks, const fs::path& boot, const fs::path& data)
{
    if (disks.user_command.empty()) {
        return {config::QEMU, "-cpu", "486", "-m", "4", "-drive", "if=floppy,index=0,format=raw,file=" + boot.string(),
                "-drive", "if=floppy,index=1,format=raw,file=" + data.string()};
    }
    std::vector<std::string> command = disks.user_command;
    const std::string image_name = disks.image.filename().string();
    for (const auto& [name, with] : {std::pair<std::string, std::string>{"qemu-system-i386", config::QEMU},
                                     {FreeDosDisks::BOOT_FLOPPY, boot.string()}, {image_name, data.string()}}) {
        bool given = false;
        for (std::string& word : command) {
            if (const auto replaced = with_file(word, name, with); replaced && !given) {
                word = *replaced;
                given = true;
            }
        }
        if (!given) {
            return {};
        }
    }
    return command;
}

// qemu on `machine`, started in the background, with what drives it
// headless: no display, no reboot, the port OFF.COM powers it off through
// and its monitor on a socket. The monitor waits for it to power off, works
// its keyboard when there is an operator, and reads its screen when it does
// not power off in time.
DosMachine::Ending run_qemu(const std::string& dos, const fs::path& work,
                            const std::vector<std::string>& machine_and_drives, const Operator& operate)
{
    const fs::path socket = work / "monitor";
    // qemu keeps SIGALRM for itself, so the last word is timeout's.
    std::vector<std::string> qemu{std::to_string(EMULATOR_TIMEOUT + 5)};
    qemu.insert(qemu.end(), machine_and_drives.begin(), machine_and_drives.end());
    qemu.insert(qemu.end(), {"-display", "none", "-no-reboot", "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
                             "-monitor", "unix:" + socket.string() + ",server,nowait"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(EMULATOR_TIMEOUT);
    std::atomic<bool> ended{false};
    Outcome o;
    std::thread machine([&] {
        o = run_program("/usr/bin/timeout", work, {}, qemu, EMULATOR_TIMEOUT + 10);
        ended = true;
    });
    DosMachine::Ending ending;
    {
        QemuMonitor monitor(socket);
        if (operate) {
            ending.problem = monitor.connected() ? operate(monitor) : "cannot reach qemu's monitor";
        }
        while (ending.problem.empty() && !ended && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended) {
            if (ending.problem.empty()) {
                ending.problem = dos + " did not power off within " + std::to_string(EMULATOR_TIMEOUT) + " s";
                ending.screen = monitor.screen();
            }
            monitor.command("quit");
        }
    }
    machine.join();
    // isa-debug-exit ends qemu with (code << 1) | 1; OFF.COM sends 0.
    if (ending.problem.empty() && o.status != 1) {
        ending.problem = "qemu ended with status " + std::to_string(o.status) + ": " + o.out + o.err;
    }
    return ending;
}

}  // namespace

std::string QemuDos::name() const
{
    const std::string dos = boot_.dos;
    if (disks_.fill) {
        return dos + " (full disk)";
    }
    return disks_.image.empty() ? dos : dos + " (with " + disks_.image.filename().string() + ")";
}

DosMachine::Ending QemuDos::start(const fs::path& tree) const
{
    const ScratchDir work;
    const fs::path boot = work.path() / "BOOT.IMG";
    const bool makes_data = disks_.image.empty();
    const fs::path data = makes_data ? work.path() / "DATA.IMG" : disks_.image;
    const fs::path& tree_image = disks_.tree_drive == FreeDosDisks::BOOT_DRIVE ? boot : data;
    // The results on the other drive than the tree (on the boot floppy).
    const bool apart = disks_.results_drive != disks_.tree_drive;
    const std::vector<std::string> machine = machine_command(disks_, boot, data);
    if (machine.empty()) {
        return {"the qemu command line does not name qemu-system-i386, " + std::string(FreeDosDisks::BOOT_FLOPPY) +
                    " and " + disks_.image.filename().string(),
                {}};
    }

    std::vector<std::string> tree_entries = entries_of(tree);
    if (apart) {
        std::erase(tree_entries, RESULTS_FOLDER);
    }
    std::string failed = make_boot_floppy(work.path(), boot_.image, boot, drive());
    if (failed.empty() && makes_data) {
        failed = format_floppy(data, disks_.data_kb);
    }
    if (failed.empty()) {
        failed = put_tree(tree_image, tree, apart ? std::vector<std::string>{RESULTS_FOLDER} : std::vector<std::string>{});
    }
    if (failed.empty() && apart) {
        failed = run_mtools(work.path(), {config::MMD, "-i", boot.string(), std::string("::/") + RESULTS_FOLDER});
    }
    if (failed.empty() && disks_.fill) {
        failed = fill_up(data);
    }
    if (!failed.empty()) {
        return {failed, {}};
    }

    Ending ending = run_qemu(boot_.dos, work.path(), machine, operate_);

    // Whatever happened, bring back what the drives hold of the tree.
    std::string back = bring_back(tree_image, tree_entries, tree);
    if (back.empty() && apart) {
        back = bring_back(boot, {RESULTS_FOLDER}, tree);
    }
    if (ending.problem.empty()) {
        ending.problem = back;
    }
    return ending;
}

}  // namespace skor_test
