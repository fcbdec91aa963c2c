// The harness's run of a program, as the program under test finds it: open
// on its three standard streams and nothing else, whatever the test program
// holds open or has closed.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/run_program.hpp"

namespace {

using namespace skor_test;

struct HeldOpen {
    const char* name;
    std::vector<int> closed;  // the test program's standard streams closed during the run
};

void PrintTo(const HeldOpen& c, std::ostream* os) { *os << c.name; }

class RunProgramDescriptors : public testing::TestWithParam<HeldOpen> {};

TEST_P(RunProgramDescriptors, OnlyTheThreeStreamsAreOpen)
{
    const ScratchDir dir;
    // Held without close-on-exec, as qemu's monitor socket was while the
    // keyboard's operator ran programs.
    const int held = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    // Closed streams are where the run's own files then open.
    std::vector<int> saved;
    for (const int stream : GetParam().closed) {
        saved.push_back(fcntl(stream, F_DUPFD_CLOEXEC, 10));
        close(stream);
    }
    // The shell's own descriptors, listed by a program it starts.
    const Outcome o = run_program("/bin/sh", dir.path(), "in", {"-c", "ls /proc/$$/fd; cat"});
    close(held);
    for (size_t i = 0; i < saved.size(); ++i) {
        dup2(saved[i], GetParam().closed[i]);
        close(saved[i]);
    }
    ASSERT_GE(held, 0);
    EXPECT_EQ(o.out, "0\n1\n2\nin");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Held, RunProgramDescriptors,
                         testing::Values(HeldOpen{"NoStreamClosed", {}}, HeldOpen{"InputClosed", {0}},
                                         HeldOpen{"AllStreamsClosed", {0, 1, 2}}),
                         testing::PrintToStringParamName());

}  // namespace
