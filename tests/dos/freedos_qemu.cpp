#include "dos/freedos_qemu.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "dos/fat_image.hpp"
#include "dos/mtools.hpp"
#include "dos_test_config.hpp"
#include "support/run_program.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// What OFF.COM writes to qemu's debug-exit port, which ends qemu with
// status (byte << 1) | 1: not 0, qemu's status when its monitor quits it,
// nor 1, its status when it cannot start.
constexpr char POWER_OFF_BYTE = 1;
constexpr int POWERED_OFF = (POWER_OFF_BYTE << 1) | 1;

// Time qemu is given beyond the start's limit before its run ends it: the
// limit that reads the screen comes first, and this one only ends a qemu
// the harness could not stop.
constexpr int QEMU_GRACE = 30;

// A copy of the boot floppy `image` that powers qemu off after RUN.BAT,
// which changes to its own drive.
std::string make_boot_floppy(const fs::path& work, const char* image, const fs::path& boot,
                             const std::string& tree_drive)
{
    copy_floppy(image, boot);
    // Powers qemu off through its debug-exit port: mov al,POWER_OFF_BYTE; out 0F4h,al; int 20h.
    write_file(work / "OFF.COM", Bytes{'\xB0', POWER_OFF_BYTE, '\xE6', '\xF4', '\xCD', '\x20'});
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
// not power off within `seconds`, the one limit a hang reports.
DosMachine::Ending run_qemu(const fs::path& work, const std::vector<std::string>& machine_and_drives,
                            const Operator& operate, int seconds)
{
    const fs::path socket = work / "monitor";
    std::vector<std::string> options(machine_and_drives.begin() + 1, machine_and_drives.end());
    options.insert(options.end(), {"-display", "none", "-no-reboot", "-device",
                                   "isa-debug-exit,iobase=0xf4,iosize=0x04", "-monitor",
                                   "unix:" + socket.string() + ",server,nowait"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // qemu runs in a thread of its own, whose future holds its outcome or
    // what the thread threw, and whose destructor waits for it: nothing of
    // either thread can end the test program. Whatever way this function
    // leaves, `stop` is set first, so that the wait ends qemu at once.
    std::atomic<bool> stop{false};
    std::future<Outcome> machine = std::async(std::launch::async, [&] {
        return run_bounded(machine_and_drives.front(), work, {}, options, static_cast<unsigned>(seconds + QEMU_GRACE),
                           &stop);
    });
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> stop_on_leaving(
        &stop, [](std::atomic<bool>* flag) { *flag = true; });
    const auto ended = [&machine] { return machine.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };

    DosMachine::Ending ending;
    bool ended_here = false;
    {
        QemuMonitor monitor(socket, ended);
        monitor.wait_no_later_than(deadline);
        std::string operator_problem;
        if (operate && !ended()) {
            operator_problem = monitor.connected() ? operate(monitor) : "cannot reach qemu's monitor";
        }
        while (operator_problem.empty() && !ended() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ending.problem = operator_problem;
        if (!ended()) {
            ended_here = true;
            // The limit, once it has fired, is the report, whatever an
            // operator's wait that it cut short then met.
            if (std::chrono::steady_clock::now() >= deadline) {
                ending.problem =
                    "did not power off within its limit of " + std::to_string(seconds) + " s and was stopped";
                ending.screen = monitor.screen();
            }
            monitor.command("quit");
        }
    }
    stop = true;
    const Outcome o = machine.get();
    // A qemu that ended by itself other than through OFF.COM says why
    // itself, which comes before what an operator then met.
    if (!ended_here && !o.limit.empty()) {
        ending.problem = "qemu " + o.limit;
    } else if (!ended_here && o.status != POWERED_OFF) {
        std::string said = o.err + o.out;
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) {
            said.pop_back();
        }
        ending.problem = "qemu ended with status " + std::to_string(o.status) + ": " + said;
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

    Ending ending = run_qemu(work.path(), machine, operate_, seconds_);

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
