// A line typed at the DOS prompt, on FreeDOS and on MS-DOS under qemu: the
// batch hands the keyboard to a shell of the DOS's own, the line is typed
// there key by key through qemu's monitor, and what the shell made of it
// comes back in a file and on the screen. The two shells part at a %NAME%
// typed there: FreeCOM expands it at its prompt as in a batch file, MS-DOS's
// COMMAND.COM only in a batch file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "dos/dos_prompt.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/msdos_qemu.hpp"
#include "dos/needs.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

/// A DOS under qemu with an operator, and what its prompt makes of the
/// variable SKORDIR typed there.
struct PromptMachine {
    const char* name;
    std::function<std::unique_ptr<DosMachine>(Operator)> make;
    const char* skordir_typed;
};

void PrintTo(const PromptMachine& m, std::ostream* os) { *os << m.name; }

// What the batch sets SKORDIR to before it opens the prompt.
constexpr const char* SKORDIR = "A:\\SKOR";

const PromptMachine MACHINES[] = {
    {"FreeDos", [](Operator o) { return std::make_unique<FreeDos>(FreeDosDisks::data_floppy(), std::move(o)); },
     SKORDIR},
    {"MsDos", [](Operator o) { return std::make_unique<MsDos>(FreeDosDisks::data_floppy(), std::move(o)); },
     "%SKORDIR%"},
};

class DosPrompt : public DosTest, public testing::WithParamInterface<PromptMachine> {
protected:
    Needs needs() const override { return GetParam().make({})->needs(); }
};

// Every character a key of the US layout types but the shells' own (the
// redirections, the pipe and %), each case of a letter among them; each
// kind of quote paired, as FreeCOM takes a '>' after an open one as text.
constexpr const char* TEXT = "Ab9 ~!@#$^&*()_+-=[]{};:,./?\\` \"q\" 'q'";

TEST_P(DosPrompt, LineTypedKeyByKey)
{
    std::string typed;
    std::string screen;
    const std::unique_ptr<DosMachine> machine = GetParam().make([&](QemuMonitor& m) -> std::string {
        if (std::string failed = type_at_prompt(m, typed); !failed.empty()) {
            return failed;
        }
        if (!wait_for_prompt(m, 30)) {
            return "no prompt after the line; the screen:\n" + m.screen();
        }
        screen = m.screen();
        return type_at_prompt(m, "EXIT");
    });
    typed = std::string("ECHO ") + TEXT + " %SKORDIR%>" + machine->results() + "\\TYPED.OUT";
    const BatchRun run(*machine, [&](const fs::path& tree, DosBatch& batch) {
        fs::create_directory(tree / "K");
        batch.add_line(std::string("SET SKORDIR=") + SKORDIR);
        batch.add("K", PROMPT_SHELL, CaseOutput::Screen);
        batch.add_line("SET SKORDIR=");
    });
    ASSERT_EQ(run.failure(), "");

    EXPECT_EQ(read_file(run.tree() / RESULTS_FOLDER / "TYPED.OUT"),
              std::string(TEXT) + " " + GetParam().skordir_typed + "\r\n")
        << screen;
    // The line as typed, right after the prompt.
    bool shown = false;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        shown = shown || line.find(">" + typed + " ") != std::string::npos;
    }
    EXPECT_TRUE(shown) << screen;
}

INSTANTIATE_TEST_SUITE_P(Qemu, DosPrompt, testing::ValuesIn(MACHINES), testing::PrintToStringParamName());

}  // namespace
