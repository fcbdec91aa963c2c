// Placing a candidate score, through the test program that hands the run a
// candidate: the prompt, the place announced, the shift and the stored name.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/place_cases.hpp"
#include "support/same_bytes.hpp"

namespace {

using namespace skor_test;

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, AnnouncesAsksShiftsAndStores)
{
    const PlaceCase& c = GetParam();
    const PlaceResult expected = expected_result(c);

    ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", SETTINGS);
    // Standard input is a regular file; what the run leaves of it, a cat
    // after it prints.
    const auto outcome = c.unread == nullptr ? run_built(PLACE_DRIVER, dir.path(), c.input)
                                             : run_program("/bin/sh", dir.path(), c.input,
                                                           shell_running("\"$@\" && cat", PLACE_DRIVER));

    EXPECT_EQ(outcome.out, expected.out + (c.unread == nullptr ? "" : c.unread));
    EXPECT_EQ(outcome.status, 0);
    // Whole records are compared: the bytes after a name's zero are zeros.
    EXPECT_TRUE(same_bytes(dir.read("top.dat"), expected.table));
}

INSTANTIATE_TEST_SUITE_P(Cases, Place, testing::ValuesIn(place_cases()), testing::PrintToStringParamName());

class RefusedPlace : public testing::TestWithParam<RefusedCandidate> {};

TEST_P(RefusedPlace, SaysSoAndTouchesNoFile)
{
    ScratchDir dir;
    dir.write("top.dat", TABLE_BEFORE_REFUSAL);
    dir.write("ayar.opt", SETTINGS);
    const auto outcome = run_built(PLACE_DRIVER, dir.path(), GetParam().input);

    EXPECT_EQ(outcome.out, REFUSAL);
    EXPECT_EQ(outcome.status, REFUSAL_STATUS);
    EXPECT_TRUE(same_bytes(dir.read("top.dat"), TABLE_BEFORE_REFUSAL));
    EXPECT_TRUE(same_bytes(dir.read("ayar.opt"), SETTINGS));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPlace, testing::ValuesIn(refused_candidates()),
                         testing::PrintToStringParamName());

// Reads what `fd` delivers until `done` says so, the pipe ends, or the
// deadline passes; no more than a real run could print.
Bytes read_from(int fd, const std::function<bool(const Bytes&)>& done, std::chrono::steady_clock::time_point deadline)
{
    constexpr size_t most = 1 << 20;
    Bytes seen;
    while (!done(seen) && seen.size() < most && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) != 1) {
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        seen.append(chunk, static_cast<size_t>(got));
    }
    return seen;
}

// A program driving the run through pipes sees the prompt before it has to
// answer: the prompt is not left in an output buffer while the run waits.
TEST(Place, PromptReachesPipeBeforeInputIsRead)
{
    ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", SETTINGS);

    std::vector<std::string> words = command_for(PLACE_DRIVER);
    std::vector<char*> argv = exec_argv(words);
    int to_child[2];
    int from_child[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(from_child), 0);
    // As run_program starts a program: a vfork child that only makes system
    // calls before it execs. Not posix_spawn: it sets no alarm, and the
    // alarm bounds the program even when this test returns early or dies.
    // cppcheck-suppress vforkCalled
    // NOLINTNEXTLINE(bugprone-unsafe-functions,cert-msc24-c,cert-msc33-c)
    const pid_t pid = vfork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        close(to_child[1]);
        close(from_child[0]);
        // Bounded as run_program bounds a program: the alarm outlives exec.
        alarm(RUN_LIMIT);
        if (chdir(dir.path().c_str()) == 0) {
            execv(argv[0], argv.data());
        }
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_LIMIT);

    const Bytes candidate = "9999\n";
    ASSERT_EQ(write(to_child[1], candidate.data(), candidate.size()), static_cast<ssize_t>(candidate.size()));
    Bytes seen = read_from(from_child[0], [](const Bytes& so_far) { return so_far.find(PROMPT) != Bytes::npos; },
                           deadline);
    EXPECT_EQ(seen, "1\n" + Bytes(PROMPT));

    const Bytes name = "zeynep\n";
    ASSERT_EQ(write(to_child[1], name.data(), name.size()), static_cast<ssize_t>(name.size()));
    close(to_child[1]);
    seen += read_from(from_child[0], [](const Bytes&) { return false; }, deadline);
    close(from_child[0]);
    kill(pid, SIGKILL);  // a no-op for a run that has ended, as it should have
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(seen.find("\nzeynep 9999\n"), Bytes::npos) << seen;
}

}  // namespace
