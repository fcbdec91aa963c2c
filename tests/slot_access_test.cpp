// Slot access on a real file through the host's stream.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

using namespace std::string_literals;

#include "platform/file_stream.hpp"
#include "score_table/score_table.hpp"
#include "support/fixtures.hpp"
#include "support/in_scratch_folder.hpp"
#include "support/same_bytes.hpp"

namespace {

using skor_test::Bytes;
using skor_test::same_bytes;

class SlotAccess : public skor_test::InScratchFolder {};

TEST_F(SlotAccess, WritesLittleEndianRecordAtItsOffset)
{
    dir_.write("t", "");
    platform::FileStream* stream = platform::open_existing("t");
    ASSERT_NE(stream, nullptr);
    // Const: the write leaves the caller's record as it was, on every machine.
    const ScoreRecord record{"abcdefghijklmnopqrs", 1000};
    write_slot(*stream, 3, record);
    EXPECT_TRUE(platform::close(*stream));

    // The hole before slot 3 reads as zeros.
    EXPECT_TRUE(same_bytes(dir_.read("t"), Bytes(72, '\0') + "abcdefghijklmnopqrs" + '\0' + "\xE8\x03\x00\x00"s));
}

// A read of slot 1 into a record that held a name of 19 letters and the
// score AABBCCDD: what the file holds there takes the place of those bytes,
// byte for byte, and a read that comes to the end of the file leaves every
// byte after it as it was, also within the score.
struct ReadCase {
    const char* name;
    Bytes file_from_slot_1;  // the file's bytes from byte 24 on
    Bytes name_after;        // the whole name field afterwards
    std::uint32_t score_after;
    bool in_full;  // what the close reports
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const Bytes old_name = "ABCDEFGHIJKLMNOPQRS"s + '\0';

const ReadCase read_cases[] = {
    {"WholeRecord", skor_test::record_bytes("abc", 0x01020304), "abc"s + Bytes(17, '\0'), 0x01020304, true},
    {"EndsInName", "yz", "yz" + old_name.substr(2), 0xAABBCCDD, false},
    // The score's two low bytes come first in the file.
    {"EndsInScore", Bytes(20, 'n') + "\x34\x12", Bytes(20, 'n'), 0xAABB1234, false},
};

class SlotRead : public skor_test::InScratchFolder, public testing::WithParamInterface<ReadCase> {};

TEST_P(SlotRead, TakesWhatTheFileHoldsAndKeepsTheRest)
{
    const ReadCase& c = GetParam();
    dir_.write("t", Bytes(24, 'x') + c.file_from_slot_1);
    platform::FileStream* stream = platform::open_existing("t");
    ASSERT_NE(stream, nullptr);
    ScoreRecord record{};
    std::memcpy(record.name, old_name.data(), NAME_SIZE);
    record.score = 0xAABBCCDD;

    read_slot(*stream, 1, record);

    EXPECT_EQ(Bytes(record.name, NAME_SIZE), c.name_after);
    EXPECT_EQ(record.score, c.score_after) << std::hex << "0x" << record.score;
    EXPECT_EQ(platform::close(*stream), c.in_full);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotRead, testing::ValuesIn(read_cases), testing::PrintToStringParamName());

TEST_F(SlotAccess, OpenNeverCreates)
{
    EXPECT_EQ(platform::open_existing("missing"), nullptr);
    EXPECT_FALSE(dir_.read("missing"));
}

// The one stream: a second open while it is taken fails, and a close frees
// it for the next.
TEST_F(SlotAccess, OneStreamAtATime)
{
    dir_.write("t", "");
    dir_.write("u", "");
    platform::FileStream* first = platform::open_existing("t");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::open_existing("u"), nullptr);
    EXPECT_TRUE(platform::close(*first));
    platform::FileStream* next = platform::open_existing("u");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(platform::close(*next));
}

}  // namespace
