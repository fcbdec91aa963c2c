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

#include "support/fault_cases.hpp"

namespace {

using namespace skor_test;

FaultOutcome run_with(const std::string& input, const std::vector<std::string>& env)
{
    ScratchDir dir;
    dir.write("top.dat", fault_table_before());
    dir.write("ayar.opt", fault_settings_before());
    std::vector<std::string> args = env;
    args.push_back(FAULTY_DRIVER);
    const Outcome o = run_program("/usr/bin/env", dir.path(), input, args);
    EXPECT_EQ(o.err, "");
    return {o.out, o.status, dir.read("top.dat").value_or("(gone)"), dir.read("ayar.opt").value_or("(gone)")};
}

std::vector<FileCall> record_calls(const std::string& input)
{
    ScratchDir log_dir;
    const auto log = log_dir.path() / "calls";
    const FaultOutcome run = run_with(input, {"SKOR_FAULT_LOG=" + log.string()});
    EXPECT_EQ(run.status, 0);
    std::vector<FileCall> calls;
    std::map<std::string, int> seen;
    std::istringstream lines(read_file(log).value_or(""));
    std::string kind;
    std::string file;
    while (lines >> kind >> file) {
        calls.push_back({kind, file, ++seen[kind]});
    }
    return calls;
}

class Fault : public testing::TestWithParam<PlaceCase> {};

TEST_P(Fault, EveryCallFailedInTurn)
{
    const PlaceCase& c = GetParam();
    const std::vector<FileCall> calls = record_calls(c.input);
    ASSERT_FALSE(calls.empty());
    for (const FileCall& call : calls) {
        SCOPED_TRACE(call.kind + " #" + std::to_string(call.ordinal) + " (" + call.file + ")");
        expect_fault_outcome(c, calls, call,
                             run_with(c.input, {"SKOR_FAULT=" + call.kind + ":" + std::to_string(call.ordinal)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Fault, testing::ValuesIn(fault_scenarios()),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
