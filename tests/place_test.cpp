// Placing a candidate score, through the test program that hands the run a
// candidate: the prompt, the place announced, the shift and the stored name.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch.hpp"

namespace {

using skor_test::Bytes;

struct Entry {
    std::string name;
    std::uint32_t score;
};

std::vector<Entry> seeded_entries()
{
    std::vector<Entry> entries;
    for (std::uint32_t score = 10000; score >= 1000; score -= 1000) {
        entries.push_back({"", score});
    }
    return entries;
}

struct PlaceCase {
    const char* name;
    const char* input;  // the candidate, then what the entrant types
    int slot;           // where the entry lands; -1: it does not enter
    std::uint32_t score;
    std::string stored_name;
};

const PlaceCase cases[] = {
    {"ZeroNeverEnters", "0\nali\n", -1, 0, ""},
    {"EqualToLastDoesNotEnter", "1000\nali\n", -1, 0, ""},
    {"BeatsOnlyLast", "1001\nali\n", 9, 1001, "ali"},
    {"TieRanksBelow", "5000 veli\n", 6, 5000, "veli"},
    {"JustAbove", "5001 veli\n", 5, 5001, "veli"},
    {"AboveAll", "10001 ayse\n", 0, 10001, "ayse"},
    {"HighestUnsigned", "4294967295 fatma\n", 0, 4294967295u, "fatma"},
    {"TopBitSetListsUnsigned", "2147483648 can\n", 0, 2147483648u, "can"},
    {"LeadingWhiteSpaceSkipped", "3500 \n\t  \r\n  mehmet ali\n", 7, 3500, "mehmet"},
    {"NineteenCharacters", "9500 abcdefghijklmnopqrs\n", 1, 9500, "abcdefghijklmnopqrs"},
    {"LongerNameCut", "9500 abcdefghijklmnopqrstuvwxyz\n", 1, 9500, "abcdefghijklmnopqrs"},
    {"EndOfInputGivesEmptyName", "7777", 3, 7777, ""},
    {"EndOfInputAfterBlanks", "7777 \n \n", 3, 7777, ""},
    {"BytesKeptAsTyped", "2500 \xC7\x61\xF0\x72\x69\n", 8, 2500, "\xC7\x61\xF0\x72\x69"},
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, AnnouncesAsksShiftsAndStores)
{
    const PlaceCase& c = GetParam();
    auto entries = seeded_entries();
    Bytes dialogue;
    if (c.slot >= 0) {
        entries.insert(entries.begin() + c.slot, Entry{c.stored_name, c.score});
        entries.pop_back();
        dialogue = std::to_string(c.slot) + "\nisim gir ";
    }
    Bytes table;
    Bytes listing;
    for (const auto& entry : entries) {
        table += skor_test::record_bytes(entry.name, entry.score);
        listing += entry.name + " " + std::to_string(entry.score) + "\n";
    }

    skor_test::ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", "AYAR1234");
    const auto outcome = skor_test::run_program(PLACE_DRIVER, dir.path(), c.input);

    EXPECT_EQ(outcome.out, dialogue + listing + "0\n");
    EXPECT_EQ(outcome.status, 0);
    // Whole records are compared: the bytes after a name's zero are zeros.
    EXPECT_EQ(dir.read("top.dat"), table);
}

INSTANTIATE_TEST_SUITE_P(Cases, Place, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A program driving the run through pipes sees the prompt before it has to
// answer: the prompt is not left in an output buffer while the run waits.
TEST(Place, PromptReachesPipeBeforeInputIsRead)
{
    skor_test::ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", "AYAR1234");

    int to_child[2];
    int from_child[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(from_child), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        close(to_child[1]);
        close(from_child[0]);
        if (chdir(dir.path().c_str()) == 0) {
            execl(PLACE_DRIVER, PLACE_DRIVER, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);

    const Bytes candidate = "9999\n";
    ASSERT_EQ(write(to_child[1], candidate.data(), candidate.size()), static_cast<ssize_t>(candidate.size()));

    Bytes seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen.find("isim gir ") == Bytes::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{from_child[0], POLLIN, 0};
        if (poll(&ready, 1, 100) == 1) {
            char chunk[256];
            const ssize_t got = read(from_child[0], chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            seen.append(chunk, static_cast<size_t>(got));
        }
    }
    EXPECT_EQ(seen, "1\nisim gir ");

    const Bytes name = "zeynep\n";
    ASSERT_EQ(write(to_child[1], name.data(), name.size()), static_cast<ssize_t>(name.size()));
    close(to_child[1]);
    char chunk[4096];
    ssize_t got;
    while ((got = read(from_child[0], chunk, sizeof chunk)) > 0) {
        seen.append(chunk, static_cast<size_t>(got));
    }
    close(from_child[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(seen.find("\nzeynep 9999\n"), Bytes::npos) << seen;
}

}  // namespace
