// Every file call of a run, failed in turn. The calls come from a recorded
// run of the placing test program linked with the fault-injecting stream;
// each is then failed on its own in a fresh folder, and the outcome checked:
// the exit status, what was printed, and that no byte the run does not own
// has changed. The same record tells which descriptor each data file's
// stream is on: never one of the standard three, whichever are closed.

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
    const std::vector<std::string> driver = command_for(FAULTY_DRIVER);
    args.insert(args.end(), driver.begin(), driver.end());
    const Outcome o = run_program("/usr/bin/env", dir.path(), input, args);
    EXPECT_EQ(o.err, "");
    return {o.out, o.status, dir.read("top.dat").value_or("(gone)"), dir.read("ayar.opt").value_or("(gone)")};
}

// A line of the fault log: the call's kind, its file and its descriptor
// ("-" for an open).
struct LoggedCall {
    std::string kind;
    std::string file;
    std::string descriptor;
};

std::vector<LoggedCall> logged_calls(const std::filesystem::path& log)
{
    std::vector<LoggedCall> calls;
    std::istringstream lines(read_file(log).value_or(""));
    LoggedCall call;
    while (lines >> call.kind >> call.file >> call.descriptor) {
        calls.push_back(call);
    }
    return calls;
}

std::vector<FileCall> record_calls(const std::string& input)
{
    ScratchDir log_dir;
    const auto log = log_dir.path() / "calls";
    const FaultOutcome run = run_with(input, {"SKOR_FAULT_LOG=" + log.string()});
    EXPECT_EQ(run.status, 0);
    std::vector<FileCall> calls;
    std::map<std::string, int> seen;
    for (const LoggedCall& call : logged_calls(log)) {
        calls.push_back({call.kind, call.file, ++seen[call.kind]});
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

INSTANTIATE_TEST_SUITE_P(Runs, Fault, testing::ValuesIn(fault_scenarios()), testing::PrintToStringParamName());

// Standard streams closed from the shell, and the data files' descriptors.
struct Closed {
    const char* name;
    const char* redirect;
};

void PrintTo(const Closed& c, std::ostream* os) { *os << c.name; }

class DataFiles : public testing::TestWithParam<Closed> {};

TEST_P(DataFiles, NeverOnStandardDescriptors)
{
    ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", SETTINGS);
    ScratchDir log_dir;
    const auto log = log_dir.path() / "calls";
    std::vector<std::string> args{"SKOR_FAULT_LOG=" + log.string(), "/bin/sh"};
    const std::vector<std::string> shell =
        shell_running(std::string("exec \"$@\" ") + GetParam().redirect, FAULTY_DRIVER);
    args.insert(args.end(), shell.begin(), shell.end());
    run_program("/usr/bin/env", dir.path(), "5001 ayse\n", args);
    const std::vector<LoggedCall> calls = logged_calls(log);
    ASSERT_FALSE(calls.empty());
    for (const LoggedCall& call : calls) {
        if (call.kind != "open") {
            EXPECT_GT(std::stoi(call.descriptor), 2) << call.kind << " " << call.file;
        }
    }
}

const Closed closed_streams[] = {
    {"InputClosed", "<&-"},
    {"OutputClosed", ">&-"},
    {"ErrorClosed", "2>&-"},
    {"AllThreeClosed", "<&- >&- 2>&-"},
};

INSTANTIATE_TEST_SUITE_P(Closed, DataFiles, testing::ValuesIn(closed_streams), testing::PrintToStringParamName());

}  // namespace
