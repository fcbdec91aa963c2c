#include "support/place_cases.hpp"

namespace skor_test {

using namespace std::string_literals;

const std::vector<PlaceCase>& place_cases()
{
    static const std::vector<PlaceCase> cases{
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
        {"RestOfLongerNameLeftUnread", "9500 abcdefghijklmnopqrstuvwxyz sonra\n", 1, 9500, "abcdefghijklmnopqrs",
         "tuvwxyz sonra\n"},
        {"EndOfInputGivesEmptyName", "7777", 3, 7777, ""},
        {"EndOfInputAfterBlanks", "7777 \n \n", 3, 7777, ""},
        {"BytesKeptAsTyped", "2500 \xC7\x61\xF0\x72\x69\n", 8, 2500, "\xC7\x61\xF0\x72\x69"},
        // A zero byte is a name byte too (a redirected file may hold one),
        // not the end of input: stored with what follows it.
        {"ZeroByteKeptInName", "2500 ab\0cd\n"s, 8, 2500, "ab\0cd"s},
        // The candidate word: none at all offers 0; leading zeros do not
        // count against the ten digits of the largest value.
        {"NoCandidateOffersZero", "", -1, 0, ""},
        {"LeadingZerosAnyLength", "000000000000000000004294967295 zehra\n", 0, 4294967295u, "zehra"},
    };
    return cases;
}

const std::vector<PlaceCase>& dos_place_cases()
{
    static const std::vector<PlaceCase> cases = [] {
        std::vector<PlaceCase> all = place_cases();
        // As at end of input: an empty name, and nothing after it is read.
        all.push_back({"CtrlZEndsInput", "7777 \x1A" "ahmet\n", 3, 7777, ""});
        return all;
    }();
    return cases;
}

const std::vector<RefusedCandidate>& refused_candidates()
{
    static const std::vector<RefusedCandidate> cases{
        {"OneAboveLargest", "4294967296 ali\n"},
        {"TwentyDigits", "99999999999999999999 huge\n"},
        {"DigitsThenLetters", "12abc ali\n"},
        {"Negative", "-1 ali\n"},
        {"Hexadecimal", "0x10 ali\n"},
    };
    return cases;
}

PlaceResult expected_result(const PlaceCase& c)
{
    struct Entry {
        std::string name;
        std::uint32_t score;
    };
    std::vector<Entry> entries;
    entries.reserve(SEEDED_SCORES.size() + 1);
    for (const std::uint32_t score : SEEDED_SCORES) {
        entries.push_back({"", score});
    }
    PlaceResult result;
    if (c.slot >= 0) {
        entries.insert(entries.begin() + c.slot, Entry{c.stored_name, c.score});
        entries.pop_back();
        result.out = std::to_string(c.slot) + "\n" + PROMPT;
    }
    for (const auto& entry : entries) {
        result.table += record_bytes(entry.name, entry.score);
        result.out += entry.name.substr(0, entry.name.find('\0')) + " " + std::to_string(entry.score) + "\n";
    }
    result.out += SETTINGS_ECHO;
    return result;
}

}  // namespace skor_test
