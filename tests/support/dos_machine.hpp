#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

/// A DOS machine for the tests. It is handed a host folder laid out as a DOS
/// drive, with RUN.BAT at its root, runs that batch in one start of the
/// machine, and leaves in the folder what the drive holds afterwards. The
/// batch finds its results folder at `results()`, a DOS path.
class DosMachine {
public:
    virtual ~DosMachine() = default;

    /// The machine's name, for messages.
    virtual std::string name() const = 0;

    /// Where the batch writes case results; the host side finds them in
    /// the tree's RES folder afterwards.
    virtual std::string results() const = 0;

    /// Runs RUN.BAT and brings the drive back into `tree`. Empty when the
    /// machine ran the batch to its end; otherwise what went wrong.
    virtual std::string run(const std::filesystem::path& tree) const = 0;
};

/// dosbox, with `tree` mounted as drive C:. Its DOS is built in and its
/// drive is a host folder: it never runs out of space. With `floppy`, that
/// image is drive A: as well, and written in place.
class Dosbox : public DosMachine {
public:
    explicit Dosbox(std::optional<std::filesystem::path> floppy = {}) : floppy_(std::move(floppy)) {}
    std::string name() const override { return "dosbox"; }
    std::string results() const override { return "C:\\RES"; }
    std::string run(const std::filesystem::path& tree) const override;

private:
    std::optional<std::filesystem::path> floppy_;
};

/// qemu's monitor, on its Unix socket: the keyboard and the screen of a
/// running machine.
class QemuMonitor {
public:
    /// Connects, waiting a few seconds for qemu to open the socket.
    explicit QemuMonitor(const std::filesystem::path& socket);
    ~QemuMonitor();
    QemuMonitor(const QemuMonitor&) = delete;
    QemuMonitor& operator=(const QemuMonitor&) = delete;

    bool connected() const { return fd_ >= 0; }

    /// Sends one monitor command and returns what qemu answered.
    std::string command(const std::string& line);

    /// The text screen as it stands: 25 lines of 80 characters.
    std::string screen();

    /// True once `text` is on the screen, within `seconds`.
    bool wait_for(const std::string& text, int seconds);

    /// Presses and releases each key in turn (qemu's key names: "a", "5",
    /// "ret", "backspace").
    void type(const std::vector<std::string>& keys);

private:
    std::string reply() const;

    int fd_ = -1;
};

/// A FreeDOS boot floppy under qemu, with the tree copied onto a FAT floppy
/// image as drive B:. With `full_disk`, B: is filled to 0 bytes free after
/// the tree is on it, and results go to A: instead.
class FreeDos : public DosMachine {
public:
    explicit FreeDos(bool full_disk = false) : full_disk_(full_disk) {}

    /// FreeDOS with `floppy` as drive B:, used and written in place; the
    /// tree (the batch and its results) goes onto A:.
    static FreeDos with_floppy(std::filesystem::path floppy)
    {
        FreeDos machine;
        machine.floppy_ = std::move(floppy);
        return machine;
    }

    std::string name() const override { return full_disk_ ? "FreeDOS (full disk)" : "FreeDOS"; }
    std::string results() const override { return full_disk_ || floppy_ ? "A:\\RES" : "B:\\RES"; }
    std::string run(const std::filesystem::path& tree) const override;

    /// Something that works the machine's keyboard and reads its screen
    /// while the batch runs; empty when all went as it expected, otherwise
    /// what went wrong (the machine is then stopped).
    using Operator = std::function<std::string(QemuMonitor&)>;

    /// `run`, with `operate` at the keyboard.
    std::string run_operated(const std::filesystem::path& tree, const Operator& operate) const;

private:
    bool full_disk_;
    std::optional<std::filesystem::path> floppy_;
};

/// FreeDOS from the boot floppy on MAME's IBM PC with an 8088 (`system`
/// "pc") or its PC with a NEC V20 ("pcv20"), with the free XT BIOS and font
/// of the ROM folder the build names. MAME has one floppy drive here, so the
/// tree goes onto A: beside FreeDOS and comes back from it. A Lua plugin
/// presses Enter at the BIOS's "press a key" stop (there is no keyboard) and
/// ends MAME when the batch's end shows on the screen; a run that never gets
/// there ends after a number of emulated seconds.
class XtFreeDos : public DosMachine {
public:
    explicit XtFreeDos(std::string system) : system_(std::move(system)) {}
    std::string name() const override { return "FreeDOS on MAME's " + system_; }
    std::string results() const override { return "A:\\RES"; }
    std::string run(const std::filesystem::path& tree) const override;

private:
    std::string system_;
};

/// Whether a suite can run here: the boot floppy, MAME, its ROM folder.
struct SuiteCheck {
    std::string problem;  // empty: go ahead
    bool fatal = false;   // under CI: fail rather than skip
};

/// Each checked once a process. What is missing means a skip, but under CI
/// (CI=true) a failure, so a broken path cannot turn suites off unnoticed.
/// Under CI the floppy must also be the one the CI uses, byte for byte;
/// elsewhere another floppy may serve (the configure step says so).
const SuiteCheck& check_boot_floppy();
/// MAME itself, for the bare CPU cores.
const SuiteCheck& check_mame();
/// MAME and the XT BIOS and font, for FreeDOS on MAME's 8088 and V20 PCs.
/// ROM files with other checksums serve; the configure step says so.
const SuiteCheck& check_xt_roms();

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

/// Seconds any one start of an emulator may take before it counts as hung.
inline constexpr int EMULATOR_TIMEOUT = 240;

/// RUN.BAT: each case run in a folder of its own, with its console output
/// and exit status in the machine's results folder.
class DosBatch {
public:
    explicit DosBatch(const DosMachine& machine) : results_(machine.results()) {}

    /// Runs `command` in \<id> (an 8.3 name) of the drive, or in `folder`
    /// when one is given; its output goes to the results folder, or with
    /// `on_screen` to the screen.
    void add(const std::string& id, const std::string& command, bool on_screen = false,
             const std::string& folder = {});

    /// A line of the batch as it is.
    void add_line(const std::string& line) { lines_ += line + "\r\n"; }

    /// The batch, with a last line that marks it done.
    Bytes text() const;

private:
    std::string results_;
    Bytes lines_;
};

/// One case's results, read back from the tree's RES folder.
struct DosResult {
    Bytes out;
    int status = -1;  // -1: the batch never got to write it
};

DosResult dos_result(const std::filesystem::path& tree, const std::string& id);

/// True when the batch ran to its last line.
bool dos_batch_finished(const std::filesystem::path& tree);

/// Writes `batch` as the tree's RUN.BAT and runs it on `machine`. Empty when
/// it ran to its last line; otherwise what went wrong.
std::string run_batch(const DosMachine& machine, const std::filesystem::path& tree, const DosBatch& batch);

/// `tree` set up for a session: the DOS programs of the build copied into
/// its root and an empty RES folder.
void lay_out_programs(const std::filesystem::path& tree);

}  // namespace skor_test
