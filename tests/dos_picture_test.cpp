// docs/skor.png against SKOR as it runs today: FreeDOS's prompt in a folder
// that holds the two files, SKOR typed there through qemu's monitor, its
// listing and settings word, and the prompt again. The screen must show
// what the program prints, and the picture must be that screen, pixel for
// pixel: a change to what SKOR prints fails here until the picture is made
// again (tools/screenshot).
//
// With SKOR_SCREENSHOT=<file.ppm> in the environment the screen is saved
// there and not compared with the picture, which is about to be made anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/needs.hpp"
#include "dos/picture_file.hpp"
#include "dos_test_config.hpp"
#include "support/fixtures.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// The text screen's cells: 80 columns of 25 lines.
constexpr int COLUMNS = 80;
constexpr int LINES = 25;

// The lines that show something, the blank ones after them left out.
std::vector<std::string> shown_lines(const std::string& screen)
{
    std::vector<std::string> lines = screen_lines(screen);
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The lines of the screen (0 to 24) on which `a` and `b`, pictures of it of
// the same size, differ in any pixel.
std::vector<int> lines_that_differ(const Picture& a, const Picture& b)
{
    std::vector<int> lines;
    const size_t line_bytes = a.rgb.size() / LINES;
    for (int line = 0; line < LINES; ++line) {
        const size_t at = static_cast<size_t>(line) * line_bytes;
        if (a.rgb.compare(at, line_bytes, b.rgb, at, line_bytes) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

class FreeDosPicture : public DosTest {
protected:
    Needs needs() const override { return FreeDos().needs(); }
};

TEST_F(FreeDosPicture, SkorTypedAtThePrompt)
{
    const std::string prompt = "B:\\OYUN>";
    const char* screenshot = std::getenv("SKOR_SCREENSHOT");
    const ScratchDir work;
    const fs::path dump = screenshot != nullptr ? fs::path(screenshot) : work.path() / "screen.ppm";
    std::string screen;
    const FreeDos machine(FreeDosDisks::data_floppy(), [&](QemuMonitor& m) -> std::string {
        // A second shell at the prompt, its greeting cleared as a user
        // would, then SKOR typed; its run is over when the prompt is back.
        if (!m.wait_for(prompt, 60)) {
            return "no prompt in B:\\OYUN; the screen:\n" + m.screen();
        }
        m.type({"shift-c", "shift-l", "shift-s", "ret"});
        const std::vector<std::string> cleared{"", prompt};
        if (!m.wait_until([&](const std::string& s) { return shown_lines(s) == cleared; }, 30)) {
            return "the prompt not alone after CLS; the screen:\n" + m.screen();
        }
        m.type({"shift-s", "shift-k", "shift-o", "shift-r", "ret"});
        const auto prompt_again = [&](const std::string& s) {
            const auto lines = shown_lines(s);
            return lines.size() > 1 && lines.back() == prompt;
        };
        if (!m.wait_until(prompt_again, 30)) {
            return "no prompt after SKOR; the screen:\n" + m.screen();
        }
        screen = m.screen();
        std::string saved = m.screendump(dump);
        m.type({"shift-e", "shift-x", "shift-i", "shift-t", "ret"});
        return saved;
    });
    const BatchRun run(machine, [&](const fs::path& tree, DosBatch& batch) {
        make_case_folder(tree / "OYUN", "", SETTINGS);
        batch.add_line("SET PATH=%PATH%;" + batch.drive() + "\\");
        batch.add_line("CD \\OYUN");
        batch.add_line("%COMSPEC%");
    });
    ASSERT_EQ(run.failure(), "");

    // What the screen shows: the command, what SKOR printed, and the line
    // FreeCOM leaves blank before each prompt.
    std::vector<std::string> expected{"", prompt + "SKOR"};
    std::istringstream printed(seeded_run_output());
    for (std::string line; std::getline(printed, line);) {
        expected.push_back(line);
    }
    expected.insert(expected.end(), {"", prompt});
    EXPECT_EQ(shown_lines(screen), expected) << screen;
    EXPECT_EQ(read_file(run.tree() / "OYUN" / "top.dat"), seeded_table());
    EXPECT_EQ(read_file(run.tree() / "OYUN" / "ayar.opt"), SETTINGS_AFTER);

    if (screenshot != nullptr) {
        std::cout << "the screen saved in " << screenshot << "; not compared with " << config::PICTURE << "\n";
        return;
    }
    const PictureRead today = read_ppm(dump);
    ASSERT_EQ(today.problem, "");
    ASSERT_EQ(today.picture.height % LINES, 0);
    ASSERT_EQ(today.picture.width % COLUMNS, 0);
    const std::string remake = " (cmake --build --preset default --target picture makes it again)";
    const PictureRead kept = read_png(config::PICTURE);
    ASSERT_EQ(kept.problem, "") << remake;
    ASSERT_EQ(std::make_pair(kept.picture.width, kept.picture.height),
              std::make_pair(today.picture.width, today.picture.height))
        << config::PICTURE << " is not of the size of today's screen" << remake;
    const std::vector<int> differ = lines_that_differ(kept.picture, today.picture);
    std::ostringstream which;
    for (const int line : differ) {
        which << "\n  line " << line << ", today \"" << screen_lines(screen)[static_cast<size_t>(line)] << "\"";
    }
    EXPECT_TRUE(differ.empty()) << config::PICTURE << " differs from today's screen" << remake << " on these lines:"
                                << which.str();
}

}  // namespace
