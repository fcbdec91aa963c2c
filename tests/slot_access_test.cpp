// Slot access on a real file through the host's stream.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace std::string_literals;

#include "platform/file_stream.hpp"
#include "score_table/score_table.hpp"
#include "support/scratch.hpp"

namespace {

class SlotAccess : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    skor_test::ScratchDir dir_;
    std::filesystem::path previous_;
};

TEST_F(SlotAccess, WritesLittleEndianRecordAtItsOffset)
{
    dir_.write("t", "");
    platform::FileStream* stream = platform::open_existing("t");
    ASSERT_NE(stream, nullptr);
    ScoreRecord record{};
    std::memcpy(record.name, "abcdefghijklmnopqrs", 20);
    record.score = 1000;
    write_slot(*stream, 3, record);
    EXPECT_TRUE(platform::close(*stream));

    const auto bytes = dir_.read("t");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 96u);
    EXPECT_EQ(bytes->substr(0, 72), std::string(72, '\0'));  // the hole before slot 3
    EXPECT_EQ(bytes->substr(72, 20), std::string("abcdefghijklmnopqrs") + '\0');
    EXPECT_EQ(bytes->substr(92), "\xE8\x03\x00\x00"s);
}

TEST_F(SlotAccess, ShortReadFillsOnlyWhatItFoundAndIsReportedAtClose)
{
    dir_.write("t", std::string(24, 'x') + "yz");
    platform::FileStream* stream = platform::open_existing("t");
    ASSERT_NE(stream, nullptr);
    ScoreRecord record{};
    record.score = 0x01020304;
    read_slot(*stream, 1, record);
    EXPECT_EQ(std::string(record.name, 3), std::string("yz") + '\0');
    EXPECT_EQ(record.score, 0x01020304u);
    EXPECT_FALSE(platform::close(*stream));
}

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
