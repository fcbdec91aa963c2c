/*
 * Runs a host folder's RUN.BAT under dosbox, qemu or MAME and brings the results back into that
 * folder. A DosBatch collects the cases, run_batch writes them out and starts the machine, and
 * dos_result then reads each case's files from RES. The FreeDOS machines work on a scratch copy of
 * the boot floppy, and mtools carries the tree onto a FAT image and off it again. Failures travel
 * as strings, where empty means success, so each step goes ahead only on an empty one. The suite
 * checks run once a process and keep their answer in function-local statics.
 */
#include "support/dos_machine.hpp"

#include "support/mame.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// Runs a tool to its end; empty when it succeeded, else what it said.
std::string tool(const fs::path& dir, const std::vector<std::string>& command)
{
    // env takes leading NAME=value arguments as environment settings, so the variable reaches the
    // mtools command without changing this process.
    std::vector<std::string> args{"MTOOLS_SKIP_CHECK=1"};
    args.insert(args.end(), command.begin(), command.end());
    const Outcome o = run_program("/usr/bin/env", dir, {}, args);
    if (o.status == 0) {
        return {};
    }
    std::string line;
    for (const auto& arg : command) {
        line += arg + " ";
    }
    return line + "failed (" + std::to_string(o.status) + "): " + o.out + o.err;
}

// The free bytes of a FAT image, as mdir reports them ("1 454 592 bytes free").
std::optional<long> free_bytes(const fs::path& image)
{
    const Outcome o = run_program("/usr/bin/env", image.parent_path(), {},
                                  {"MTOOLS_SKIP_CHECK=1", MDIR, "-i", image.string(), "::/"});
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("bytes free") != std::string::npos) {
            std::string digits;
            // The digit groups are joined across their spaces: "1 454 592 " gives "1454592".
            for (const char c : line.substr(0, line.find("bytes free"))) {
                if (c >= '0' && c <= '9') {
                    digits += c;
                }
            }
            // A full disk gives the digit "0" and so the value 0, which stays distinct from
            // nullopt, the answer when no figure was found.
            return digits.empty() ? std::nullopt : std::optional<long>(std::stol(digits));
        }
    }
    return std::nullopt;
}

// Copies without asking: -s takes folders whole, -n overwrites host files unprompted and -m keeps
// the file times. A prompt would have nobody to answer it.
std::string copy_tree_back(const fs::path& image, const std::string& from, const fs::path& to)
{
    return tool(to, {MCOPY, "-s", "-n", "-m", "-D", "o", "-i", image.string(), from, to.string() + "/"});
}

}  // namespace

std::string Dosbox::run(const fs::path& tree) const
{
    // dosbox runs no -c command after a batch, so the batch that ends it is
    // a wrapper of its own.
    write_file(tree / "GO.BAT", "@CALL RUN.BAT\r\n@EXIT\r\n");
    // The home folder lies beside the tree, not in it, because everything in the tree shows up on
    // drive C:.
    const fs::path home = tree.parent_path() / (tree.filename().string() + ".home");
    fs::create_directories(home);
    // cputype=386 with the normal core: an instruction newer than the 386
    // faults instead of running.
    write_file(home / "dosbox.conf",
               "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[cpu]\ncore=normal\ncputype=386\ncycles=max\n");
    // The assignments must come before "timeout", since env takes the first argument without a "="
    // as the program. The dummy SDL drivers let dosbox run without a display or sound card.
    std::vector<std::string> command{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + home.string(),
                                     "timeout", std::to_string(EMULATOR_TIMEOUT), DOSBOX, "-conf",
                                     (home / "dosbox.conf").string(), "-c", "mount c " + tree.string()};
    if (floppy_) {
        command.insert(command.end(), {"-c", "imgmount a " + floppy_->string() + " -t floppy"});
    }
    command.insert(command.end(), {"-c", "c:", "-c", "GO.BAT"});
    // The outer limit is 10 s longer than timeout's own (250 against 240), so timeout normally
    // acts first and its status 124 tells a hang from other failures.
    const Outcome o = run_program("/usr/bin/env", tree, {}, command, EMULATOR_TIMEOUT + 10);
    // Cleared away before the status is looked at, so the failure returns below leave neither the
    // home folder nor GO.BAT behind.
    fs::remove_all(home);
    fs::remove(tree / "GO.BAT");
    if (o.status == 124) {
        return "dosbox did not finish within " + std::to_string(EMULATOR_TIMEOUT) + " s";
    }
    if (o.status != 0) {
        return "dosbox ended with status " + std::to_string(o.status) + ": " + o.out + o.err;
    }
    return {};
}

namespace {

// Unset, empty, "false" and "0" mean no CI; any other value counts as CI, "False" too, as the
// comparison minds case.
bool under_ci()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

// Outside CI it is enough that the image exists; the hash is worked out only under CI, which is
// why that failure is fatal without asking again.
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
    const Outcome o = run_program("/usr/bin/env", fs::path(image).parent_path(), {}, {"sha256sum", image});
    // sha256sum prints the hash, a space and then the file name, so the hash is what stands before
    // the first space.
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
    // The static is filled on the first call and lives to the end of the process, so callers may
    // keep the reference and the floppy is hashed at most once.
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

// The XT BIOS and font, as the ROM folder names them.
constexpr const char* XT_BIOS = "glabios-0.2.6-8x.rom";
constexpr const char* XT_FONT = "cga-font.rom";

SuiteCheck xt_roms_check()
{
    // A missing MAME is passed on as it is, with its fatal flag, before any ROM file is looked
    // for.
    if (const SuiteCheck& mame = check_mame(); !mame.problem.empty()) {
        return mame;
    }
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

std::string FreeDos::run(const fs::path& tree) const
{
    // An empty Operator means that no monitor socket is opened and the batch runs unattended.
    return run_operated(tree, nullptr);
}

// Prepares the floppies, runs qemu on a thread while `operate` works the monitor, then copies the
// drives back before judging the run. A failure during preparation returns early, before qemu
// starts.
std::string FreeDos::run_operated(const fs::path& tree, const Operator& operate) const
{
    if (const std::string& problem = check_boot_floppy().problem; !problem.empty()) {
        return problem;
    }
    ScratchDir work;
    const fs::path boot = work.path() / "BOOT.IMG";
    // A floppy given by the test is used in place, so what the machine writes stays in it;
    // otherwise the image is a scratch one that goes with `work`.
    const fs::path data = floppy_ ? *floppy_ : work.path() / "DATA.IMG";
    const std::string batch_drive = floppy_ ? "A:" : "B:";
    fs::copy_file(FREEDOS_IMAGE, boot);
    fs::permissions(boot, fs::perms::owner_write, fs::perm_options::add);

    // Powers qemu off through its debug-exit port: mov al,0; out 0F4h,al; int 20h.
    write_file(work.path() / "OFF.COM", Bytes("\xB0\x00\xE6\xF4\xCD\x20", 6));
    // B: is the current drive in both layouts, so a CD without a drive letter acts on the data
    // floppy even when RUN.BAT itself lies on A:. CALL is needed for control to come back to the
    // OFF.COM line.
    write_file(work.path() / "AUTOEXEC.BAT",
               "@ECHO OFF\r\nB:\r\nCALL " + batch_drive + "\\RUN.BAT\r\nA:\\OFF.COM\r\n");
    std::vector<std::vector<std::string>> steps{
        {MCOPY, "-o", "-i", boot.string(), (work.path() / "OFF.COM").string(), "::/OFF.COM"},
        {MCOPY, "-o", "-i", boot.string(), (work.path() / "AUTOEXEC.BAT").string(), "::/AUTOEXEC.BAT"},
    };
    if (!floppy_) {
        steps.push_back({MFORMAT, "-C", "-f", "1440", "-i", data.string(), "::"});
    }
    // With a full B: the results go to A:\RES, so that folder is made on the boot floppy and the
    // tree's own is kept off B:. It is created anew when the results come back.
    if (full_disk_) {
        steps.push_back({MMD, "-i", boot.string(), "::/RES"});
        fs::remove_all(tree / "RES");
    }
    for (const auto& step : steps) {
        if (std::string failed = tool(work.path(), step); !failed.empty()) {
            return failed;
        }
    }
    // The tree goes onto the data floppy, or with a floppy of the test's own
    // onto the boot floppy (its batch and results are small).
    std::vector<std::string> put{MCOPY, "-s", "-m", "-i", floppy_ ? boot.string() : data.string()};
    for (const auto& entry : fs::directory_iterator(tree)) {
        put.push_back(entry.path().string());
    }
    put.push_back("::/");
    if (std::string failed = tool(work.path(), put); !failed.empty()) {
        return failed;
    }
    // The filler goes on last and takes exactly what is left: with 1454592 bytes free, FILLER is
    // 1454592 bytes long. Its directory entry costs no data space, as a FAT floppy's root
    // directory has a fixed area of its own.
    if (full_disk_) {
        const auto free = free_bytes(data);
        if (!free) {
            return "cannot tell the free space of the data floppy";
        }
        write_file(work.path() / "FILLER", Bytes(static_cast<size_t>(*free), 'F'));
        if (std::string failed = tool(work.path(), {MCOPY, "-i", data.string(), (work.path() / "FILLER").string(),
                                                    "::/FILLER"});
            !failed.empty()) {
            return failed;
        }
        // An unreadable figure fails here too, since an empty optional differs from 0.
        if (free_bytes(data) != 0) {
            return "the data floppy could not be filled";
        }
    }

    // qemu keeps SIGALRM for itself, so the time limit is timeout's.
    const fs::path monitor = work.path() / "monitor";
    // The list starts with the seconds because the program run is timeout itself. Floppy index 0
    // is A: and index 1 is B:. With -no-reboot a guest that resets ends qemu instead of starting
    // the batch again.
    std::vector<std::string> qemu{std::to_string(EMULATOR_TIMEOUT), QEMU, "-cpu", "486", "-m", "4", "-display", "none",
                                  "-no-reboot", "-drive", "if=floppy,index=0,format=raw,file=" + boot.string(),
                                  "-drive", "if=floppy,index=1,format=raw,file=" + data.string(), "-device",
                                  "isa-debug-exit,iobase=0xf4,iosize=0x04"};
    // With nowait qemu boots at once instead of holding the machine until someone connects to the
    // socket.
    if (operate) {
        qemu.insert(qemu.end(), {"-monitor", "unix:" + monitor.string() + ",server,nowait"});
    }
    Outcome o;
    std::string operated;
    {
        // run_program holds its thread until qemu ends, so it gets one of its own while the
        // operator works here. The thread writes `o`, which may be read only after the join.
        std::thread machine([&] { o = run_program("/usr/bin/timeout", work.path(), {}, qemu, EMULATOR_TIMEOUT + 10); });
        if (operate) {
            QemuMonitor console(monitor);
            operated = console.connected() ? operate(console) : "cannot reach qemu's monitor";
            // When the operator gives up, the batch may be waiting for keys that will not come;
            // "quit" ends qemu now rather than at the time limit.
            if (!operated.empty() && console.connected()) {
                console.command("quit");
            }
        }
        machine.join();
    }

    // Whatever happened, bring back what the drive holds.
    std::string back;
    // The tree is emptied first, so files the batch deleted do not live on in the host folder.
    // FILLER comes back with the rest on a full disk and is dropped.
    if (!floppy_) {
        for (const auto& entry : fs::directory_iterator(tree)) {
            fs::remove_all(entry.path());
        }
        back = copy_tree_back(data, "::/*", tree);
        fs::remove(tree / "FILLER");
    }
    // Here RES lies on the boot floppy, so it is fetched separately, unless the first copy already
    // failed.
    if ((full_disk_ || floppy_) && back.empty()) {
        fs::remove_all(tree / "RES");
        fs::create_directories(tree / "RES");
        back = copy_tree_back(boot, "::/RES/*", tree / "RES");
    }
    // The operator's message goes first: after its "quit" the exit status would only describe the
    // forced end. A failed copy back is reported last, when the run itself went well.
    if (!operated.empty()) {
        return operated;
    }
    if (o.status == 124 || o.status == -1) {
        return "FreeDOS did not power off within " + std::to_string(EMULATOR_TIMEOUT) + " s";
    }
    // isa-debug-exit ends qemu with (code << 1) | 1; OFF.COM sends 0.
    if (o.status != 1) {
        return "qemu ended with status " + std::to_string(o.status) + ": " + o.out + o.err;
    }
    return back;
}

// Boots FreeDOS in MAME from a single floppy holding both the system and the tree. Success is
// judged by the file the Lua script saves on seeing the end mark, not by an exit status.
std::string XtFreeDos::run(const fs::path& tree) const
{
    for (const SuiteCheck* check : {&check_boot_floppy(), &check_xt_roms()}) {
        if (!check->problem.empty()) {
            return check->problem;
        }
    }
    ScratchDir work;
    const fs::path boot = work.path() / "BOOT.IMG";
    fs::copy_file(FREEDOS_IMAGE, boot);
    fs::permissions(boot, fs::perms::owner_write, fs::perm_options::add);

    // The files under the names MAME looks for: the XT BIOS for both
    // machines, and the font for the CGA card.
    const fs::path roms = work.path() / "roms";
    for (const auto& [rom, file] : {std::pair{"pc/pcxtbios31.rom", XT_BIOS}, {"pcv20/peterv203.75.bin", XT_BIOS},
                                    {"cga/5788005.u33", XT_FONT}}) {
        fs::create_directories((roms / rom).parent_path());
        // The link's target is made absolute because a relative one would be resolved from the
        // link's own folder in the scratch directory.
        fs::create_symlink(fs::absolute(fs::path(XT_ROMS) / file), roms / rom);
    }

    // The floppy's own CONFIG.SYS loads HIMEM, which an 8088 cannot run. The
    // batch's end shows on the screen as a line of its own.
    const std::string end_mark = "== SKOR: batch done ==";
    write_file(work.path() / "CONFIG.SYS", "FILES=20\r\nBUFFERS=20\r\nSHELL=A:\\COMMAND.COM A:\\ /E:512 /P\r\n");
    write_file(work.path() / "AUTOEXEC.BAT", "@ECHO OFF\r\nA:\r\nCALL A:\\RUN.BAT\r\nECHO " + end_mark + "\r\n");
    // -o replaces the floppy's own CONFIG.SYS and AUTOEXEC.BAT without a prompt.
    std::vector<std::string> put{MCOPY, "-o", "-s", "-m", "-i", boot.string(), (work.path() / "CONFIG.SYS").string(),
                                 (work.path() / "AUTOEXEC.BAT").string()};
    // The names put on the floppy are kept, since A: also holds FreeDOS's own files; only these
    // entries are brought back, so a new file at the root of A: stays behind.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(tree)) {
        put.push_back(entry.path().string());
        entries.push_back(entry.path().filename().string());
    }
    put.push_back("::/");
    if (std::string failed = tool(work.path(), put); !failed.empty()) {
        return failed;
    }

    // Without a keyboard the BIOS stops after its self-test until a key is
    // pressed: Enter goes into its keyboard buffer (words from 41Eh, head
    // and tail at 41Ah and 41Ch).
    const fs::path ended = work.path() / "ended.txt";
    const fs::path stopped = work.path() / "stopped.txt";
    // Each character sits at an even offset, so row 1, column 0 is read from B80A0h; unprintable
    // codes become blanks. For the key press, 1C0Dh is Enter's scan code and character; head 1Eh
    // and tail 20h leave just that one word waiting. `pressed` keeps this to one time, and `done`
    // keeps the stop handler from saving a second screen.
    const std::string lua = R"(
  local pressed, done = false, false
  local function screen()
    local mem = manager.machine.devices[":maincpu"].spaces["program"]
    local rows = {}
    for row = 0, 24 do
      local line = {}
      for col = 0, 79 do
        local c = mem:read_u8(0xB8000 + 2 * (row * 80 + col))
        if c < 32 or c > 126 then c = 32 end
        line[#line + 1] = string.char(c)
      end
      rows[#rows + 1] = table.concat(line)
    end
    return table.concat(rows, "\n") .. "\n"
  end
  local function save(path)
    local file = io.open(path, "w")
    file:write(screen())
    file:close()
  end
  emu.register_periodic(function()
    if done or manager.machine.devices[":maincpu"] == nil then return end
    local text = screen()
    if not pressed and text:find("Any Key", 1, true) then
      local mem = manager.machine.devices[":maincpu"].spaces["program"]
      mem:write_u16(0x41E, 0x1C0D)
      mem:write_u16(0x41A, 0x1E)
      mem:write_u16(0x41C, 0x20)
      pressed = true
    end
    if text:find()" + lua_literal(end_mark) + R"(, 1, true) then
      done = true
      save()" + lua_literal(ended.string()) + R"()
      manager.machine:exit()
    end
  end)
  emu.register_stop(function()
    if not done then save()" + lua_literal(stopped.string()) + R"() end
  end)
)";
    constexpr int emulated_seconds = 240;
    // The BIOS choice must match the ROM names linked above: v31 goes with pcxtbios31.rom for
    // "pc", v375 with peterv203.75.bin for the other.
    std::vector<std::string> options{"-bios", system_ == "pc" ? "v31" : "v375", "-isa3:fdc_xt:fdc:0", "35dd",
                                     "-flop1", boot.string()};
    const std::vector<std::string> slots = empty_slots({2, 4, 5});
    options.insert(options.end(), slots.begin(), slots.end());
    const MameOutcome mame = run_mame(work.path(), roms, system_, options, lua, emulated_seconds);

    // Whatever happened, bring back what the floppy holds of the tree.
    std::string back;
    // Each entry is removed before its copy is fetched, so no file from before the run passes for
    // a result. After a failed copy no more are tried, and the first message is kept.
    for (const auto& entry : entries) {
        fs::remove_all(tree / entry);
        if (back.empty()) {
            back = copy_tree_back(boot, "::/" + entry, tree);
        }
    }
    if (!mame.problem.empty()) {
        return mame.problem;
    }
    // ended.txt exists only if the script saw the end mark; otherwise the screen saved at the stop
    // goes into the message.
    if (!fs::exists(ended)) {
        return name() + " did not get to the end of its batch in " + std::to_string(emulated_seconds) +
               " emulated seconds; its screen:\n" + read_file(stopped).value_or("(none)");
    }
    return back;
}

// Tries 100 times, 100 ms apart, so about 10 s in all; after that fd_ stays -1 and connected() is
// false. Each try takes a fresh socket and closes it on failure.
QemuMonitor::QemuMonitor(const fs::path& socket_path)
{
    // qemu makes the socket as it starts; give it a while.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            fd_ = fd;
            break;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The greeting ends in a prompt too. Left unread, it would be taken for the first command's
    // answer, and each later answer would come one command late.
    if (fd_ >= 0) {
        (void)reply();  // the greeting
    }
}

QemuMonitor::~QemuMonitor()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Blocks until the prompt, the end of the stream or an error, and returns what has come by then.
// The search covers the whole text, so a prompt split between two reads is still found.
std::string QemuMonitor::reply() const
{
    // Everything up to the next prompt.
    std::string text;
    char buffer[4096];
    while (text.find("(qemu) ") == std::string::npos) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

std::string QemuMonitor::command(const std::string& line)
{
    if (fd_ < 0) {
        return {};
    }
    const std::string sent = line + "\n";
    if (::write(fd_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
        return {};
    }
    // qemu ends on "quit" and gives no further prompt, so there is no answer to wait for.
    return line == "quit" ? std::string() : reply();
}

std::string QemuMonitor::screen()
{
    // The colour text screen at B8000h: a character and an attribute byte
    // for each of 80 x 25 places.
    std::istringstream dump(command("xp /4000bx 0xb8000"));
    std::vector<char> bytes;
    for (std::string word; dump >> word;) {
        // Only two-digit hex words count, such as "0x41" for 'A'. The length test leaves out an
        // echoed "0xb8000", and the dump's address columns lack the 0x prefix.
        if (word.rfind("0x", 0) == 0 && word.size() == 4) {
            bytes.push_back(static_cast<char>(std::stoi(word.substr(2), nullptr, 16)));
        }
    }
    std::string text;
    // Steps over the attribute bytes. Byte 158 is place 79, the last of the first row, so a line
    // end follows it.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += bytes[i] == 0 ? ' ' : bytes[i];
        if ((i / 2) % 80 == 79) {
            text += '\n';
        }
    }
    return text;
}

// Looks about every 200 ms. The text must lie within one row, because screen() puts a line end
// after column 80. With 0 seconds it returns false without a look.
bool QemuMonitor::wait_for(const std::string& text, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (screen().find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

void QemuMonitor::type(const std::vector<std::string>& keys)
{
    for (const auto& key : keys) {
        command("sendkey " + key);
        // The pause outlasts sendkey's default hold of 100 ms, so one key is up before the next
        // goes down.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

// The id names both the result files and the jump labels, so it must be unique within a batch:
// "T1" gives T1.OUT, T1.ST and the labels AT1 to DT1.
void DosBatch::add(const std::string& id, const std::string& command, bool on_screen, const std::string& folder)
{
    // IF ERRORLEVEL n holds for n and above; redirection on an IF line
    // would create the file even when the IF fails, so the status is
    // written through jumps.
    const std::string status_file = results_ + "\\" + id + ".ST";
    Bytes& b = lines_;
    b += "CD " + (folder.empty() ? "\\" + id : folder) + "\r\n";
    b += command + (on_screen ? "" : " >" + results_ + "\\" + id + ".OUT") + "\r\n";
    // Tested from the highest down, as a lower test would catch the higher statuses as well. A
    // status of 3 fails the first test and passes the second, so 2 to 254 are all recorded as S2.
    b += "IF ERRORLEVEL 255 GOTO A" + id + "\r\n";
    b += "IF ERRORLEVEL 2 GOTO B" + id + "\r\n";
    b += "IF ERRORLEVEL 1 GOTO C" + id + "\r\n";
    b += "ECHO S0>" + status_file + "\r\nGOTO D" + id + "\r\n";
    b += ":A" + id + "\r\nECHO S255>" + status_file + "\r\nGOTO D" + id + "\r\n";
    b += ":B" + id + "\r\nECHO S2>" + status_file + "\r\nGOTO D" + id + "\r\n";
    // This branch needs no GOTO, since the D label follows directly.
    b += ":C" + id + "\r\nECHO S1>" + status_file + "\r\n";
    b += ":D" + id + "\r\n";
}

Bytes DosBatch::text() const
{
    // DONE is written by the last line, so its presence shows that the batch was not cut short.
    return "@ECHO OFF\r\n" + lines_ + "CD \\\r\nECHO done>" + results_ + "\\DONE\r\n";
}

DosResult dos_result(const fs::path& tree, const std::string& id)
{
    DosResult result;
    result.out = read_file(tree / "RES" / (id + ".OUT")).value_or("");
    const auto status = read_file(tree / "RES" / (id + ".ST"));
    // "S255\r\n" becomes 255, as stoi stops at the line end. A missing, empty or differently
    // started file leaves the status at -1.
    if (status && status->size() >= 2 && (*status)[0] == 'S') {
        result.status = std::stoi(status->substr(1));
    }
    return result;
}

bool dos_batch_finished(const fs::path& tree)
{
    return fs::is_regular_file(tree / "RES" / "DONE");
}

std::string run_batch(const DosMachine& machine, const fs::path& tree, const DosBatch& batch)
{
    write_file(tree / "RUN.BAT", batch.text());
    std::string failure = machine.run(tree);
    // A machine can end normally although RUN.BAT broke off, so a clean run still has to show its
    // DONE file.
    if (failure.empty() && !dos_batch_finished(tree)) {
        failure = machine.name() + " stopped before the end of its batch";
    }
    return failure;
}

void lay_out_programs(const fs::path& tree)
{
    fs::create_directories(tree / "RES");
    for (const char* program : {"SKOR.COM", "PLACE.COM", "FAULT.COM"}) {
        fs::copy_file(fs::path(DOS_PROGRAMS) / program, tree / program, fs::copy_options::overwrite_existing);
    }
}

}  // namespace skor_test
