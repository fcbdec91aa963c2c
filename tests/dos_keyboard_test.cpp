// PLACE.COM on FreeDOS with a person at the keyboard: no redirection, the
// candidate and the name typed through qemu's monitor, the name with a
// backspace edit. The place and the prompt must be on the screen before the
// name is typed, and the table must store the name as edited.
//
// With SKOR_SCREENSHOT=<file.ppm> in the environment the screen after the
// listing is saved there (tools/keyboard_screenshot makes the PNG of it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/needs.hpp"
#include "support/fixtures.hpp"
#include "support/place_cases.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// The line on which `text` begins, or -1.
int line_starting(const std::vector<std::string>& lines, const std::string& text)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(text, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class FreeDosKeyboard : public DosTest {
protected:
    Needs needs() const override { return FreeDos().needs(); }
};

TEST_F(FreeDosKeyboard, NameTypedWithABackspaceEdit)
{
    const std::string ready = "aday puan, sonra isim:";
    // The screen's lines come without their trailing blanks.
    const std::string prompt_shown = Bytes(PROMPT, sizeof PROMPT - 2);
    std::string before_name;
    std::string after_name;
    const char* screenshot = std::getenv("SKOR_SCREENSHOT");
    const FreeDos machine(FreeDosDisks::data_floppy(), [&](QemuMonitor& m) -> std::string {
        if (!m.wait_for(ready, 60)) {
            return "the batch never got to PLACE.COM; the screen:\n" + m.screen();
        }
        m.type({"5", "0", "0", "1", "ret"});
        if (!m.wait_for(prompt_shown, 30)) {
            return "no prompt after the candidate; the screen:\n" + m.screen();
        }
        before_name = m.screen();
        m.type({"a", "y", "x", "backspace", "s", "e", "ret"});
        if (!m.wait_for("ayse 5001", 30)) {
            return "no listing after the name; the screen:\n" + m.screen();
        }
        after_name = m.screen();
        if (screenshot != nullptr) {
            if (std::string saved = m.screendump(screenshot); !saved.empty()) {
                return saved;
            }
        }
        m.type({"ret"});  // past the PAUSE
        return {};
    });
    const BatchRun run(machine, [&](const fs::path& tree, DosBatch& batch) {
        make_case_folder(tree / "K", "", SETTINGS);
        batch.add_line("CLS");
        batch.add_line("ECHO " + ready);
        batch.add("K", "\\PLACE.COM", CaseOutput::Screen);
        batch.add_line("PAUSE");
    });
    const std::string& failure = run.failure();
    ASSERT_EQ(failure, "");

    // Before the name: the typed candidate, the place, and the prompt with
    // the cursor after it, nothing of the name yet.
    const auto before = screen_lines(before_name);
    const int prompt = line_starting(before, prompt_shown);
    ASSERT_GE(prompt, 2) << before_name;
    EXPECT_EQ(before[static_cast<size_t>(prompt - 2)], "5001") << before_name;
    EXPECT_EQ(before[static_cast<size_t>(prompt - 1)], "5") << before_name;
    EXPECT_EQ(before[static_cast<size_t>(prompt)], prompt_shown) << before_name;

    // After it: the name as edited on the prompt's line, then the table.
    const auto after = screen_lines(after_name);
    const int edited = line_starting(after, prompt_shown);
    ASSERT_GE(edited, 0) << after_name;
    EXPECT_EQ(after[static_cast<size_t>(edited)], prompt_shown + " ayse") << after_name;

    const PlaceResult expected = expected_result({"JustAbove", "5001 ayse\n", 5, 5001, "ayse"});
    EXPECT_EQ(read_file(run.tree() / "K" / "top.dat"), expected.table);
    EXPECT_EQ(read_file(run.tree() / "K" / "ayar.opt"), SETTINGS_AFTER);
    EXPECT_EQ(run.result("K").status, 0);
}

}  // namespace
