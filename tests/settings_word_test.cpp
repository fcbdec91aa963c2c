// The settings word on a real file through the host's stream: the value at
// byte 6, least significant byte first on every machine, and its echo.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "settings_file/settings_file.hpp"
#include "support/fixtures.hpp"
#include "support/in_scratch_folder.hpp"
#include "support/same_bytes.hpp"

namespace {

using skor_test::Bytes;

// The run writes 0, whose bytes read the same either way round; these do not.
struct WordCase {
    const char* name;
    std::int16_t value;
    Bytes bytes;  // bytes 6 and 7 afterwards
    Bytes echo;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

const WordCase word_cases[] = {
    {"Positive", 0x0102, "\x02\x01", "258\n"},
    {"Negative", -2, "\xFE\xFF", "-2\n"},
};

class SettingsWord : public skor_test::InScratchFolder, public testing::WithParamInterface<WordCase> {};

TEST_P(SettingsWord, LittleEndianAtByteSixAndEchoed)
{
    const WordCase& c = GetParam();
    const Bytes before = skor_test::LONG_SETTINGS;
    dir_.write("ayar.opt", before);

    testing::internal::CaptureStdout();
    const bool saved = write_settings_word(c.value);
    const Bytes echo = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(saved);
    EXPECT_EQ(echo, c.echo);
    EXPECT_TRUE(skor_test::same_bytes(dir_.read("ayar.opt"), before.substr(0, 6) + c.bytes + before.substr(8)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsWord, testing::ValuesIn(word_cases), testing::PrintToStringParamName());

}  // namespace
