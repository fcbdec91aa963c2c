// The DOS steps the manuals give: each manual that should give one gives it,
// and a manual that gives one otherwise is found out. The DOS suites run
// them.

#include <gtest/gtest.h>

#include "support/manual_steps.hpp"

namespace {

using namespace skor_test;

TEST(ManualSteps, EveryManualGivesEveryDosStep)
{
    for (const StepPlace& step : DOS_STEPS) {
        const ManualStep s = manual_step(step.name);
        EXPECT_EQ(s.problem, "") << step.name;
        EXPECT_FALSE(s.lines.empty()) << step.name;
    }
}

// A batch step in all four manuals, the Turkish with texts and labels of
// its own.
ManualTexts batch_manuals()
{
    const Lines en{"IF ERRORLEVEL 1 GOTO NOFILE", "ECHO written", "GOTO END", ":NOFILE", "ECHO not opened", ":END"};
    const Lines tr{"IF ERRORLEVEL 1 GOTO ACILMADI", "ECHO yazildi", "GOTO SON", ":ACILMADI", "ECHO acilmadi", ":SON"};
    const auto readme = [](const Lines& block) {
        Lines text{"In a batch file:", "", "<!-- test: dos-batch -->", ""};
        for (const std::string& line : block) {
            text.push_back("    " + line);
        }
        text.insert(text.end(), {"", "Text again."});
        return text;
    };
    const auto manual = [](const std::string& heading, const Lines& block) {
        Lines text{heading, "", "    0   a status table, no block of its own:", "        its lines indented otherwise",
                   "", "  In a batch file:", ""};
        for (const std::string& line : block) {
            text.push_back("    " + line);
        }
        text.insert(text.end(), {"", "NEXT SECTION", "", "    IF ERRORLEVEL 1 ECHO no more"});
        return text;
    };
    return {readme(en), manual("EXIT STATUS", en), readme(tr), manual("ÇIKIŞ DURUMU", tr)};
}

TEST(ManualSteps, AManualThatGivesAStepOtherwiseIsFoundOut)
{
    ManualTexts alike = batch_manuals();
    EXPECT_EQ(manual_step(alike, "dos-batch").problem, "");
    EXPECT_EQ(manual_step(alike, "dos-batch").lines.front(), "IF ERRORLEVEL 1 GOTO NOFILE");

    struct Row {
        const char* what;
        void (*change)(ManualTexts&);
        const char* named;  // the manual the problem names
    };
    const Row rows[] = {
        {"a command changed in SKOR.TXT", [](ManualTexts& t) { t.text[7] = "    IF ERRORLEVEL 2 GOTO NOFILE"; },
         "SKOR.TXT gives"},
        {"a Turkish label gone to another place",
         [](ManualTexts& t) {
             t.readme_tr[4] = "    IF ERRORLEVEL 1 GOTO SON";
             t.text_tr[7] = "    IF ERRORLEVEL 1 GOTO SON";
         },
         "SKOR_TR.TXT gives"},
        {"the two Turkish manuals apart", [](ManualTexts& t) { t.text_tr[8] = "    ECHO baska"; }, "SKOR_TR.TXT gives"},
        {"README.md's mark gone", [](ManualTexts& t) { t.readme[2] = ""; }, "README.md: not one mark"},
        {"the block moved out of its section", [](ManualTexts& t) { t.text[0] = "EXIT STATUSES"; },
         "SKOR.TXT: no section"},
    };
    for (const Row& row : rows) {
        ManualTexts texts = batch_manuals();
        row.change(texts);
        EXPECT_TRUE(manual_step(texts, "dos-batch").problem.starts_with(row.named))
            << row.what << ": " << manual_step(texts, "dos-batch").problem;
    }
}

// A DOS user's own step stands in the text manuals alone, the emulator's in
// the READMEs alone: neither needs the other pair, and each pair's Turkish
// is still held to its English.
TEST(ManualSteps, AStepOfOnePairOfManualsNeedsNoOther)
{
    const Lines path{"SET PATH=%PATH%;B:\\"};
    const Lines qemu{"qemu-system-i386 -fda FDBOOT.IMG"};
    const auto readme = [&qemu](const std::string& line) {
        return Lines{"Start qemu:", "", "<!-- test: dos-qemu -->", "", "    " + line, "", "Then."};
    };
    const auto manual = [&path](const std::string& heading, const std::string& section) {
        return Lines{heading, "", "    FDINST INSTALL SKOR.ZIP", "", "    COPY B:\\SKOR.COM", "", "  On FreeDOS:", "",
                     "    " + path.front(), "", section};
    };
    const ManualTexts texts{readme(qemu.front()), manual("PUTTING IT IN PLACE", "RUNNING IT"), readme(qemu.front()),
                            manual("KURULUM", "ÇALIŞTIRMA")};
    EXPECT_EQ(manual_step(texts, "dos-path-floppy").problem, "");
    EXPECT_EQ(manual_step(texts, "dos-path-floppy").lines, path);
    EXPECT_EQ(manual_step(texts, "dos-qemu").problem, "");
    EXPECT_EQ(manual_step(texts, "dos-qemu").lines, qemu);

    ManualTexts apart = texts;
    apart.text_tr[8] = "    SET PATH=B:\\";
    EXPECT_TRUE(manual_step(apart, "dos-path-floppy").problem.starts_with("SKOR_TR.TXT gives"))
        << manual_step(apart, "dos-path-floppy").problem;
    apart.readme_tr[4] = "    qemu-system-i386 -fdb FDBOOT.IMG";
    EXPECT_TRUE(manual_step(apart, "dos-qemu").problem.starts_with("README.tr.md gives"))
        << manual_step(apart, "dos-qemu").problem;
}

}  // namespace
