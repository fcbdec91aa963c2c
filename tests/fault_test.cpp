// Every file call of a run, failed in turn. The calls come from a recorded
// run of the placing test program linked with the fault-injecting stream;
// each is then failed on its own in a fresh folder, and the outcome checked:
// the exit status, what was printed, and that no byte the run does not own
// has changed.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/place_cases.hpp"

namespace {

using namespace skor_test;

const Bytes tail = "beyond the table, not ours\n";
const Bytes settings_before = "0123456789abcdef";
const Bytes settings_after = Bytes("012345") + Bytes(2, '\0') + "89abcdef";

Bytes old_table()
{
    Bytes table;
    for (int slot = 0; slot < 10; ++slot) {
        table += record_bytes("eski" + std::to_string(slot), 500u * static_cast<unsigned>(10 - slot));
    }
    return table;
}

struct Call {
    std::string kind;
    std::string file;
    int ordinal;  // among the calls of its kind, from 1
};

struct FaultRun {
    Outcome outcome;
    Bytes table;
    Bytes settings;
};

FaultRun run_with(const std::string& input, const std::vector<std::string>& env)
{
    ScratchDir dir;
    dir.write("top.dat", old_table() + tail);
    dir.write("ayar.opt", settings_before);
    std::vector<std::string> args = env;
    args.push_back(FAULTY_DRIVER);
    FaultRun run{run_program("/usr/bin/env", dir.path(), input, args), {}, {}};
    run.table = dir.read("top.dat").value_or("(gone)");
    run.settings = dir.read("ayar.opt").value_or("(gone)");
    return run;
}

std::vector<Call> record_calls(const std::string& input)
{
    ScratchDir log_dir;
    const auto log = log_dir.path() / "calls";
    const FaultRun run = run_with(input, {"SKOR_FAULT_LOG=" + log.string()});
    EXPECT_EQ(run.outcome.status, 0);
    std::vector<Call> calls;
    std::map<std::string, int> seen;
    std::istringstream lines(read_file(log).value_or(""));
    std::string kind;
    std::string file;
    while (lines >> kind >> file) {
        calls.push_back({kind, file, ++seen[kind]});
    }
    return calls;
}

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

class Fault : public testing::TestWithParam<PlaceCase> {};

TEST_P(Fault, EveryCallFailedInTurn)
{
    const PlaceCase& c = GetParam();
    const PlaceResult expected = expected_result(c);
    const std::vector<Call> calls = record_calls(c.input);
    ASSERT_FALSE(calls.empty());

    // Which of the score file's seeks and reads belong to the listing: its
    // last ten of each, just before the score file is closed.
    int score_seeks = 0;
    int score_reads = 0;
    for (const Call& call : calls) {
        if (call.file == "top.dat") {
            score_seeks += call.kind == "seek" ? 1 : 0;
            score_reads += call.kind == "read" ? 1 : 0;
        }
    }

    for (const Call& call : calls) {
        SCOPED_TRACE(call.kind + " #" + std::to_string(call.ordinal) + " (" + call.file + ")");
        const FaultRun run = run_with(c.input, {"SKOR_FAULT=" + call.kind + ":" + std::to_string(call.ordinal)});
        const Outcome& o = run.outcome;

        EXPECT_EQ(o.err, "");
        // Bytes the run does not own never change.
        ASSERT_EQ(run.table.size(), 240 + tail.size());
        EXPECT_EQ(run.table.substr(240), tail);
        ASSERT_EQ(run.settings.size(), settings_before.size());
        EXPECT_EQ(run.settings.substr(0, 6), settings_before.substr(0, 6));
        EXPECT_EQ(run.settings.substr(8), settings_before.substr(8));

        if (call.kind == "open") {
            EXPECT_EQ(o.status, 1);
            if (call.file == "top.dat") {
                EXPECT_EQ(o.out, "dosya acilmadi\n");
                EXPECT_EQ(run.table, old_table() + tail);
            } else {
                EXPECT_EQ(o.out, expected.out.substr(0, expected.out.size() - 2));
                EXPECT_EQ(run.table, expected.table + tail);
            }
            EXPECT_EQ(run.settings, settings_before);
            continue;
        }

        // Anything else that fails is reported, and the run goes to its end.
        EXPECT_EQ(o.status, 255);
        if (call.file == "ayar.opt") {
            EXPECT_EQ(o.out, expected.out);
            EXPECT_EQ(run.table, expected.table + tail);
            continue;
        }
        EXPECT_EQ(run.settings, settings_after);
        ASSERT_GE(o.out.size(), 2u);
        EXPECT_EQ(o.out.substr(o.out.size() - 2), "0\n");
        const Bytes listing = listing_of(o.out.substr(0, o.out.size() - 2));
        const Bytes expected_listing = listing_of(expected.out.substr(0, expected.out.size() - 2));

        // A failure while listing ends the reading: the slots before it list
        // as they are, the rest as empty entries of score 0, never as stale
        // memory. A failure before the listing leaves the stream unreadable.
        int first_unread = 0;
        if (call.kind == "seek" && call.ordinal > score_seeks - 10) {
            first_unread = call.ordinal - (score_seeks - 10) - 1;
        } else if (call.kind == "read" && call.ordinal > score_reads - 10) {
            first_unread = call.ordinal - (score_reads - 10) - 1;
        } else if (call.kind == "close") {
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
}

const PlaceCase scenarios[] = {
    {"NoEntry", "0\n", -1, 0, ""},
    {"EntryInTheMiddle", "5001 ayse\n", 5, 5001, "ayse"},
    {"EntryInLastSlot", "1001 ali\n", 9, 1001, "ali"},
};

INSTANTIATE_TEST_SUITE_P(Runs, Fault, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
