#include "support/fault_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/same_bytes.hpp"

namespace skor_test {

namespace {

// The console output is the announcement (when there is one), ten listing
// lines and the settings word; split off the announcement.
Bytes listing_of(const Bytes& out)
{
    const auto prompt = out.find(PROMPT);
    return prompt == Bytes::npos ? out : out.substr(prompt + sizeof PROMPT - 1);
}

}  // namespace

const std::vector<PlaceCase>& fault_scenarios()
{
    static const std::vector<PlaceCase> scenarios{
        {"NoEntry", "0\n", -1, 0, ""},
        {"EntryInTheMiddle", "5001 ayse\n", 5, 5001, "ayse"},
        {"EntryInLastSlot", "1001 ali\n", 9, 1001, "ali"},
    };
    return scenarios;
}

Bytes fault_table_before() { return old_table() + TAIL; }

Bytes fault_settings_before() { return LONG_SETTINGS; }

namespace {

// Bytes the run does not own never change, whatever failed.
void expect_foreign_bytes_kept(const FaultOutcome& run)
{
    const Bytes settings_before = fault_settings_before();
    ASSERT_EQ(run.table.size(), 240 + TAIL.size());
    EXPECT_EQ(run.table.substr(240), TAIL);
    ASSERT_EQ(run.settings.size(), settings_before.size());
    EXPECT_EQ(run.settings.substr(0, 6), settings_before.substr(0, 6));
    EXPECT_EQ(run.settings.substr(8), settings_before.substr(8));
}

// A run's output up to its settings word's line.
Bytes without_settings_echo(const Bytes& out)
{
    return out.substr(0, out.size() - std::min(out.size(), sizeof SETTINGS_ECHO - 1));
}

// An open that fails ends the run with 1 at once: the settings file is not
// touched, and a failed score file open leaves the table as it was too.
void expect_failed_open(const PlaceResult& expected, const FileCall& failed, const FaultOutcome& run)
{
    EXPECT_EQ(run.status, 1);
    if (failed.file == "top.dat") {
        EXPECT_EQ(run.out, NOT_OPENED);
        EXPECT_TRUE(same_bytes(run.table, fault_table_before()));
    } else {
        // All of it but the settings word's line.
        EXPECT_EQ(run.out, without_settings_echo(expected.out));
        EXPECT_TRUE(same_bytes(run.table, expected.table + TAIL));
    }
    EXPECT_TRUE(same_bytes(run.settings, fault_settings_before()));
}

// The listing reads each slot with a seek and a read of the score file:
// those are the file's last ten seeks and last ten reads. Returns the first
// slot the listing could not read when `failed` is one of the score file's
// calls: a failure before the listing leaves all ten unread, one while
// listing the slots from its own on, a failed close none.
int first_slot_unread(const std::vector<FileCall>& calls, const FileCall& failed)
{
    constexpr int listing_calls = 10;
    int seeks = 0;
    int reads = 0;
    for (const FileCall& call : calls) {
        if (call.file == "top.dat") {
            seeks += call.kind == "seek" ? 1 : 0;
            reads += call.kind == "read" ? 1 : 0;
        }
    }
    if (failed.kind == "seek" && failed.ordinal > seeks - listing_calls) {
        return failed.ordinal - (seeks - listing_calls) - 1;
    }
    if (failed.kind == "read" && failed.ordinal > reads - listing_calls) {
        return failed.ordinal - (reads - listing_calls) - 1;
    }
    return failed.kind == "close" ? listing_calls : 0;
}

// A failed call on the score file: the slots before the first unread one
// list as they are, the rest as empty entries of score 0 (never as stale
// memory), and the settings word is still written.
void expect_score_file_failure(const PlaceResult& expected, int first_unread, const FaultOutcome& run)
{
    EXPECT_TRUE(same_bytes(run.settings, LONG_SETTINGS_AFTER));
    ASSERT_GE(run.out.size(), sizeof SETTINGS_ECHO - 1);
    EXPECT_TRUE(run.out.ends_with(SETTINGS_ECHO)) << run.out;
    const Bytes listing = listing_of(without_settings_echo(run.out));
    std::istringstream expected_lines(listing_of(without_settings_echo(expected.out)));
    Bytes listed_part;
    std::string line;
    for (int slot = 0; slot < first_unread && std::getline(expected_lines, line); ++slot) {
        listed_part += line + "\n";
    }
    EXPECT_EQ(listing, listed_part + zero_listing(10 - first_unread));
    if (first_unread > 0) {
        // The table itself was written in full before the listing began.
        EXPECT_TRUE(same_bytes(run.table, expected.table + TAIL));
    }
}

}  // namespace

void expect_fault_outcome(const PlaceCase& c, const std::vector<FileCall>& calls, const FileCall& failed,
                          const FaultOutcome& run)
{
    const PlaceResult expected = expected_result(c);
    expect_foreign_bytes_kept(run);
    if (failed.kind == "open") {
        expect_failed_open(expected, failed, run);
        return;
    }
    // Anything else that fails is reported, and the run goes to its end.
    EXPECT_EQ(run.status, 255);
    if (failed.file == "ayar.opt") {
        EXPECT_EQ(run.out, expected.out);
        EXPECT_TRUE(same_bytes(run.table, expected.table + TAIL));
        return;
    }
    expect_score_file_failure(expected, first_slot_unread(calls, failed), run);
}

}  // namespace skor_test
