// The floppy image users take away, run as they would run it: SKOR.COM
// started from the image itself, under dosbox (imgmount, as A:) and on
// FreeDOS beside its boot floppy (as B:, qemu started by the manuals' own
// command line), must leave the seeded table in the image's TOP.DAT and
// the settings word in its AYAR.OPT, as TYPE AYAR.OPT shows before and
// after. The commands are the manuals' own. Each is a case in its own
// folder of the machine's tree, which changes to the floppy's drive, gives
// the command there and changes back. The README's full floppy is made by
// its own lines from a fresh copy of the image, and SKOR run on it there.
// Write-protected, the image is given to FreeDOS and to MS-DOS with SKOR
// typed at their prompt, and DOS's question at the write answered as
// SKOR.TXT says: Abort, or Fail each time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>

#include "dos/dos_machine.hpp"
#include "dos/dos_prompt.hpp"
#include "dos/dosbox.hpp"
#include "dos/fat_image.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/msdos_qemu.hpp"
#include "dos/needs.hpp"
#include "dos_test_config.hpp"
#include "support/dos_text.hpp"
#include "support/fixtures.hpp"
#include "support/manual_steps.hpp"
#include "support/run_program.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// The manuals' commands on the floppy: its drive, then TYPE AYAR.OPT, SKOR
// and TYPE AYAR.OPT again, each a case on `machine`'s floppy drive.
void expect_run_from_floppy(const DosMachine& machine, const fs::path& image)
{
    const ManualStep step = manual_step("dos-floppy");
    ASSERT_EQ(step.problem, "");
    ASSERT_EQ(step.lines.size(), 4U) << "the floppy's drive and three commands";
    const BatchRun dos(machine, [&machine, &step](const fs::path& tree, DosBatch& batch) {
        // A CALL's redirection does not reach the batch it calls: the
        // command redirects its output itself.
        const auto on_floppy = [&](const std::string& id, const std::string& command) {
            fs::create_directory(tree / id);
            write_file(tree / id / "FLOPPY.BAT", machine.floppy_drive() + "\r\n" + command + " >" +
                                                     batch.output_file(id) + "\r\n" + machine.drive() + "\r\n");
            batch.add(id, "CALL FLOPPY.BAT", CaseOutput::Screen);
        };
        on_floppy("BEFORE", step.lines[1]);
        on_floppy("PKG", step.lines[2]);
        on_floppy("AFTER", step.lines[3]);
    });
    ASSERT_EQ(dos.failure(), "");
    const DosResult result = dos.result("PKG");
    EXPECT_EQ(result.out, crlf(seeded_run_output()));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(image_file(image, "TOP.DAT"), seeded_table());
    EXPECT_EQ(image_file(image, "AYAR.OPT"), SETTINGS_AFTER);
    EXPECT_EQ(dos.result("BEFORE").out, SETTINGS);
    // The word's two zero bytes: DOSBox's TYPE passes them on, FreeDOS's
    // writes nothing for them; what shows is AYAR12 either way.
    const Bytes after = dos.result("AFTER").out;
    EXPECT_TRUE(after == SETTINGS_AFTER || after == SETTINGS_AFTER.substr(0, 6)) << testing::PrintToString(after);
}

class PackageFloppy : public DosTest {
protected:
    // What a test on `machine` needs: the machine's needs, and mtools, which
    // reads the image.
    static Needs needs_on(const DosMachine& machine) { return with(machine.needs(), {"mtools"}); }

    void SetUp() override
    {
        DosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(fs::is_regular_file(config::DOS_PACKAGE_IMAGE)) << config::DOS_PACKAGE_IMAGE;
        fs::copy_file(config::DOS_PACKAGE_IMAGE, image_);
        ASSERT_EQ(image_file(image_, "TOP.DAT"), "") << "the image comes with an empty table";
        ASSERT_EQ(image_file(image_, "AYAR.OPT"), SETTINGS) << "and with the example's settings file";
        ASSERT_TRUE(image_file(image_, "LICENSE.TXT")) << "and with the licence";
    }

    ScratchDir dir_;
    fs::path image_ = dir_.path() / "SKOR.IMG";
};

class PackageFloppyUnderDosbox : public PackageFloppy {
protected:
    Needs needs() const override { return needs_on(Dosbox()); }
};

TEST_F(PackageFloppyUnderDosbox, RunsTheManualsCommands)
{
    expect_run_from_floppy(Dosbox(image_), image_);
}

// The manuals' qemu command line, one word an entry, as the shell reads it:
// a line that ends in a backslash goes on in the next. Empty when a line
// but the last does not.
std::vector<std::string> qemu_command(const Lines& lines)
{
    std::vector<std::string> words;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream line(lines[i]);
        std::vector<std::string> own;
        for (std::string word; line >> word;) {
            own.push_back(word);
        }
        const bool goes_on = !own.empty() && own.back() == "\\";
        if (goes_on != (i + 1 < lines.size())) {
            return {};
        }
        words.insert(words.end(), own.begin(), goes_on ? own.end() - 1 : own.end());
    }
    return words;
}

class PackageFloppyOnFreeDos : public PackageFloppy {
protected:
    Needs needs() const override { return needs_on(FreeDos()); }
};

TEST_F(PackageFloppyOnFreeDos, RunsTheManualsCommands)
{
    const ManualStep qemu = manual_step("dos-qemu");
    ASSERT_EQ(qemu.problem, "");
    const std::vector<std::string> command = qemu_command(qemu.lines);
    ASSERT_FALSE(command.empty()) << "one command line, its lines but the last ending in a backslash";
    const FreeDos freedos(FreeDosDisks::given_floppy(image_, command));
    const ManualStep floppy = manual_step("dos-floppy");
    ASSERT_FALSE(floppy.lines.empty());
    EXPECT_EQ(floppy.lines.front(), freedos.floppy_drive()) << "the manuals change to the floppy's drive";
    expect_run_from_floppy(freedos, image_);
}

// The README's full floppy: its lines, under bash with errexit, in a folder
// `try` beside a `dist` that holds the release's SKOR.IMG; then qemu started
// by the README's command line with FULL.IMG for SKOR.IMG, and SKOR run on
// B:. It prints ten " 0" lines and the word, ends with status 255, and the
// empty TOP.DAT stays empty.
TEST_F(PackageFloppyOnFreeDos, FullFloppyOfTheReadme)
{
    const ManualStep recipe = manual_step("dos-full-floppy");
    ASSERT_EQ(recipe.problem, "");
    const ManualStep qemu = manual_step("dos-qemu");
    ASSERT_EQ(qemu.problem, "");
    fs::create_directories(dir_.path() / "dist");
    fs::create_directories(dir_.path() / "try");
    fs::copy_file(image_, dir_.path() / "dist" / "SKOR.IMG");
    std::string script;
    for (const std::string& line : recipe.lines) {
        script += line + "\n";
    }
    const Outcome made = run_program("/bin/bash", dir_.path() / "try", {}, {"-euo", "pipefail", "-c", script});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const fs::path full = dir_.path() / "try" / "FULL.IMG";
    ASSERT_TRUE(fs::is_regular_file(full));
    ASSERT_EQ(image_file(full, "TOP.DAT"), "");

    std::vector<std::string> command = qemu_command(qemu.lines);
    for (std::string& word : command) {
        if (word.ends_with("file=SKOR.IMG")) {
            word.replace(word.size() - 8, 8, "FULL.IMG");
        }
    }
    const FreeDos freedos(FreeDosDisks::given_floppy(full, command));
    const BatchRun dos(freedos, [&freedos](const fs::path& tree, DosBatch& batch) {
        fs::create_directory(tree / "FULL");
        write_file(tree / "FULL" / "FLOPPY.BAT", freedos.floppy_drive() + "\r\nSKOR >" + batch.output_file("FULL") +
                                                     "\r\n" + freedos.drive() + "\r\n");
        batch.add("FULL", "CALL FLOPPY.BAT", CaseOutput::Screen);
    });
    ASSERT_EQ(dos.failure(), "");
    const DosResult result = dos.result("FULL");
    EXPECT_EQ(result.out, crlf(zero_listing() + SETTINGS_ECHO));
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(image_file(full, "TOP.DAT"), "");
    EXPECT_EQ(image_file(full, "AYAR.OPT"), SETTINGS_AFTER);
}

// An answer to DOS's question, the IF line typed after it and what that
// prints.
struct Answer {
    const char* key;
    const char* asked;
    const char* shows;
};

// Abort ends SKOR with status 0, as if all went well; Fail, given at each
// question, lets it go on to status 255.
constexpr Answer ABORT{"a", "IF ERRORLEVEL 1 ECHO failed", ""};
constexpr Answer FAIL{"f", "IF ERRORLEVEL 255 ECHO full", "full\n"};

// A DOS under qemu, given the image write-protected, the question it asks
// when SKOR's write meets the protection, and the answers tried there.
struct ProtectedDos {
    const char* name;
    std::function<std::unique_ptr<DosMachine>(FreeDosDisks, Operator)> make;
    const char* question;
    std::vector<Answer> answers;
};

void PrintTo(const ProtectedDos& d, std::ostream* os) { *os << d.name; }

const ProtectedDos PROTECTED_DOSES[] = {
    // FreeDOS keeps the writes an Abort left and tries them once more as
    // the batch goes on after the shell, where its question then takes no
    // key and the batch never ends: Abort is left out there.
    {"FreeDos", [](FreeDosDisks d, Operator o) { return std::make_unique<FreeDos>(std::move(d), std::move(o)); },
     "write-protection violation attempted", {FAIL}},
    {"MsDos", [](FreeDosDisks d, Operator o) { return std::make_unique<MsDos>(std::move(d), std::move(o)); },
     "Write protect error writing drive B", {ABORT, FAIL}},
};

// The screen's lines without their trailing blanks, the blank lines at its
// end left out.
std::vector<std::string> trimmed_lines(const std::string& text)
{
    std::vector<std::string> lines = screen_lines(text);
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

class WriteProtectedFloppy : public PackageFloppy, public testing::WithParamInterface<ProtectedDos> {
protected:
    Needs needs() const override { return needs_on(*GetParam().make({}, {})); }
};

// The README's qemu line with the image's drive made read-only, which qemu's
// floppy controller reports as a write-protected disk.
std::vector<std::string> write_protected(std::vector<std::string> command)
{
    for (std::string& word : command) {
        const std::string file = "file=SKOR.IMG";
        if (word.ends_with(file)) {
            word.insert(word.size() - file.size(), "readonly=on,");
        }
    }
    return command;
}

TEST_P(WriteProtectedFloppy, AbortOrFailAtDosQuestion)
{
    const ManualStep qemu = manual_step("dos-qemu");
    ASSERT_EQ(qemu.problem, "");
    const Bytes image_before = read_file(image_).value_or("");
    for (const Answer& answer : GetParam().answers) {
        SCOPED_TRACE(std::string("answered ") + answer.key);
        std::string listed;
        std::string status_shown;
        int questions = 0;
        const std::unique_ptr<DosMachine> machine = GetParam().make(
            FreeDosDisks::given_floppy(image_, write_protected(qemu_command(qemu.lines))),
            [&](QemuMonitor& m) -> std::string {
                std::string failure;
                if (!printed_at_prompt(m, "B:", failure)) {
                    return failure;
                }
                if (std::string typed = type_at_prompt(m, "SKOR"); !typed.empty()) {
                    return typed;
                }
                if (!m.wait_for(GetParam().question, 30)) {
                    return "no question at the write; the screen:\n" + m.screen();
                }
                listed = m.screen();
                // The question comes again for each write DOS tries.
                for (; questions < 20 && !wait_for_prompt(m, 3); ++questions) {
                    m.type({answer.key});
                }
                const std::optional<std::string> shown = printed_at_prompt(m, answer.asked, failure);
                if (!shown) {
                    return failure;
                }
                status_shown = *shown;
                return type_at_prompt(m, "EXIT");
            });
        const BatchRun run(*machine, [](const fs::path&, DosBatch& batch) { batch.add_line(PROMPT_SHELL); });
        ASSERT_EQ(run.failure(), "");
        std::cout << GetParam().name << ", answered " << answer.key << " " << questions << " times:\n"
                  << listed << answer.asked << ": " << status_shown;
        const std::vector<std::string> lines = trimmed_lines(listed);
        const std::vector<std::string> table = trimmed_lines(seeded_listing());
        EXPECT_NE(std::search(lines.begin(), lines.end(), table.begin(), table.end()), lines.end())
            << "the table listed before the question";
        EXPECT_GE(questions, 1);
        EXPECT_EQ(status_shown, answer.shows);
        EXPECT_EQ(read_file(image_), image_before) << "the floppy keeps what it held";
    }
}

INSTANTIATE_TEST_SUITE_P(Qemu, WriteProtectedFloppy, testing::ValuesIn(PROTECTED_DOSES),
                         testing::PrintToStringParamName());

}  // namespace
