// The DOS harness under its own faults: a batch whose lay-out or run
// throws, an emulator that cannot start, a machine that hangs. Each must
// reach every row as its failure, once, with what is known of it.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <stdexcept>

#include "dos/dos_machine.hpp"
#include "dos/fat_image.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/needs.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// A machine that runs nothing: it counts its starts, and throws in one when
// told to.
class StandIn : public DosMachine {
public:
    explicit StandIn(bool throws) : throws_(throws) {}
    std::string name() const override { return "stand-in"; }
    Needs needs() const override { return {}; }
    std::string drive() const override { return "C:"; }
    int starts() const { return starts_; }

private:
    Ending start(const fs::path&) const override
    {
        ++starts_;
        if (throws_) {
            throw std::runtime_error("the start's own throw");
        }
        return {};
    }

    bool throws_;
    mutable int starts_ = 0;
};

TEST(DosHarness, ABatchThatThrowsFailsEveryRowWithWhy)
{
    const struct {
        const char* where;
        bool lay_out_throws;
        bool start_throws;
        const char* failure;
        int starts;
    } cases[] = {
        {"lay-out", true, false, "stand-in: the batch did not run: its lay-out threw the lay-out's own throw", 0},
        {"start", false, true, "stand-in: the batch did not run: its run threw the start's own throw", 1},
    };
    for (const auto& c : cases) {
        const StandIn machine(c.start_throws);
        const BatchRun run(machine, [&](const fs::path&, DosBatch& batch) {
            batch.add("A000", "SKOR.COM");
            if (c.lay_out_throws) {
                throw std::runtime_error("the lay-out's own throw");
            }
        });
        // Each row reads the run; the first made it.
        EXPECT_EQ(run.failure(), c.failure) << c.where;
        EXPECT_EQ(run.failure(), c.failure) << c.where;
        EXPECT_EQ(machine.starts(), c.starts) << c.where;
    }
}

class FreeDosHarness : public DosTest {
protected:
    Needs needs() const override { return FreeDos().needs(); }
};

// The failures the harness adds itself, from any of its threads, while
// `run` runs, beside the row's own verdict: each one's message on a line.
template <typename Run>
std::string failures_added(Run run)
{
    testing::TestPartResultArray added;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &added);
        run();
    }
    std::string messages;
    for (int i = 0; i < added.size(); ++i) {
        messages += added.GetTestPartResult(i).message() + std::string("\n");
    }
    return messages;
}

TEST_F(FreeDosHarness, QemuThatCannotStartSaysWhy)
{
    const ScratchDir dir;
    const fs::path floppy = dir.path() / "B.IMG";
    ASSERT_EQ(format_floppy(floppy), "");
    const FreeDos machine(FreeDosDisks::given_floppy(floppy, {"qemu-system-i386", "-cpu", "nosuchcpu", "-fda",
                                                               FreeDosDisks::BOOT_FLOPPY, "-fdb", "B.IMG"}));
    std::string failure;
    const auto added = failures_added([&] {
        const BatchRun run(machine, [](const fs::path&, DosBatch& batch) { batch.add("A000", "SKOR.COM"); });
        failure = run.failure();
    });
    EXPECT_EQ(added, "");
    EXPECT_EQ(failure.rfind("FreeDOS (with B.IMG): qemu ended with status 1: ", 0), 0U) << failure;
    // qemu's own words, naming the CPU it does not know.
    EXPECT_NE(failure.find("nosuchcpu"), std::string::npos) << failure;
    EXPECT_NE(failure.find("; no case begun"), std::string::npos) << failure;
}

TEST_F(FreeDosHarness, AHangIsReportedOnceWithItsLimitAndScreen)
{
    constexpr int LIMIT = 30;
    const FreeDos machine(FreeDosDisks::data_floppy(), {}, LIMIT);
    std::string failure;
    const auto added = failures_added([&] {
        const BatchRun run(machine, [](const fs::path& tree, DosBatch& batch) {
            fs::create_directory(tree / "H000");
            batch.add("H000", "ECHO waiting for ever", CaseOutput::Screen);
            batch.add_line(":AGAIN");
            batch.add_line("GOTO AGAIN");
        });
        failure = run.failure();
    });
    EXPECT_EQ(added, "");
    const std::string reported = "FreeDOS: did not power off within its limit of " + std::to_string(LIMIT) +
                                 " s and was stopped; the last case begun: H000; its screen:\n";
    EXPECT_EQ(failure.rfind(reported, 0), 0U) << failure;
    EXPECT_NE(failure.find("waiting for ever", reported.size()), std::string::npos) << failure;
}

}  // namespace
