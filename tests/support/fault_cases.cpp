#include "support/fault_cases.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace skor_test {

namespace {

const Bytes tail = "beyond the table, not ours\n";

Bytes settings_after() { return Bytes("012345") + Bytes(2, '\0') + "89abcdef"; }

Bytes zero_lines(int count)
{
    Bytes lines;
    for (int i = 0; i < count; ++i) {
        lines += " 0\n";
    }
    return lines;
}

// The console output is the announcement (when there is one), ten listing
// lines and the settings word; split off the announcement.
Bytes listing_of(const Bytes& out)
{
    const auto prompt = out.find("isim gir ");
    return prompt == Bytes::npos ? out : out.substr(prompt + 9);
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

Bytes fault_table_before()
{
    Bytes table;
    for (int slot = 0; slot < 10; ++slot) {
        table += record_bytes("eski" + std::to_string(slot), 500u * static_cast<unsigned>(10 - slot));
    }
    return table + tail;
}

Bytes fault_settings_before() { return "0123456789abcdef"; }

void expect_fault_outcome(const PlaceCase& c, const std::vector<FileCall>& calls, const FileCall& failed,
                          const FaultOutcome& run)
{
    const PlaceResult expected = expected_result(c);
    const Bytes settings_before = fault_settings_before();

    // Bytes the run does not own never change.
    ASSERT_EQ(run.table.size(), 240 + tail.size());
    EXPECT_EQ(run.table.substr(240), tail);
    ASSERT_EQ(run.settings.size(), settings_before.size());
    EXPECT_EQ(run.settings.substr(0, 6), settings_before.substr(0, 6));
    EXPECT_EQ(run.settings.substr(8), settings_before.substr(8));

    if (failed.kind == "open") {
        EXPECT_EQ(run.status, 1);
        if (failed.file == "top.dat") {
            EXPECT_EQ(run.out, "dosya acilmadi\n");
            EXPECT_EQ(run.table, fault_table_before());
        } else {
            EXPECT_EQ(run.out, expected.out.substr(0, expected.out.size() - 2));
            EXPECT_EQ(run.table, expected.table + tail);
        }
        EXPECT_EQ(run.settings, settings_before);
        return;
    }

    // Anything else that fails is reported, and the run goes to its end.
    EXPECT_EQ(run.status, 255);
    if (failed.file == "ayar.opt") {
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.table, expected.table + tail);
        return;
    }
    EXPECT_EQ(run.settings, settings_after());
    ASSERT_GE(run.out.size(), 2u);
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "0\n");
    const Bytes listing = listing_of(run.out.substr(0, run.out.size() - 2));
    const Bytes expected_listing = listing_of(expected.out.substr(0, expected.out.size() - 2));

    // Which of the score file's seeks and reads belong to the listing: its
    // last ten of each, just before the score file is closed.
    int score_seeks = 0;
    int score_reads = 0;
    for (const FileCall& call : calls) {
        if (call.file == "top.dat") {
            score_seeks += call.kind == "seek" ? 1 : 0;
            score_reads += call.kind == "read" ? 1 : 0;
        }
    }

    // A failure while listing ends the reading: the slots before it list
    // as they are, the rest as empty entries of score 0, never as stale
    // memory. A failure before the listing leaves the stream unreadable.
    int first_unread = 0;
    if (failed.kind == "seek" && failed.ordinal > score_seeks - 10) {
        first_unread = failed.ordinal - (score_seeks - 10) - 1;
    } else if (failed.kind == "read" && failed.ordinal > score_reads - 10) {
        first_unread = failed.ordinal - (score_reads - 10) - 1;
    } else if (failed.kind == "close") {
        first_unread = 10;
    }
    Bytes listed_part;
    std::istringstream lines(expected_listing);
    std::string line;
    for (int slot = 0; slot < first_unread && std::getline(lines, line); ++slot) {
        listed_part += line + "\n";
    }
    EXPECT_EQ(listing, listed_part + zero_lines(10 - first_unread));
    if (first_unread > 0) {
        // The table itself was written in full before the listing began.
        EXPECT_EQ(run.table, expected.table + tail);
    }
}

}  // namespace skor_test
