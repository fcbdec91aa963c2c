// Every DOS file call of a run, failed in turn, on FreeDOS and under
// DOSBox-X. FAULT.COM puts its own handler on INT 21h and runs the real
// PLACE.COM under it: first to record the file calls of a scenario, then
// once for each of them with that call failed. The expectations are the
// host fault tests' own.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/dosbox_x.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/msdos_qemu.hpp"
#include "dos/needs.hpp"
#include "support/dos_text.hpp"
#include "support/fault_cases.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

const std::map<std::string, std::string> kinds{
    {"3D", "open"}, {"3E", "close"}, {"3F", "read"}, {"40", "write"}, {"42", "seek"}};

// The file calls of FAULT.COM's log. F lines are the file calls in order;
// the first open is the score file's, the second the settings file's. C lines
// count every call, and go to the test's output.
std::vector<FileCall> recorded_calls(const PlaceCase& c, const Bytes& log_text)
{
    std::vector<FileCall> calls;
    std::istringstream log(log_text);
    std::map<std::string, int> seen;
    int opens = 0;
    std::string counts;
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("F ", 0) == 0 && kinds.count(line.substr(2)) != 0) {
            const std::string kind = kinds.at(line.substr(2));
            opens += kind == "open" ? 1 : 0;
            calls.push_back({kind, opens <= 1 ? "top.dat" : "ayar.opt", ++seen[kind]});
        } else if (line.rfind("C ", 0) == 0) {
            counts += " " + line.substr(2);
        }
    }
    std::cout << c.name << ": " << calls.size() << " file calls; INT 21h calls by function (hex, count):" << counts
              << "\n";
    return calls;
}

struct Injection {
    FileCall call;
    std::string mode;  // C: carry set; S: a short write
};

const FreeDos freedos;
const MsDos msdos;
const DosboxX dosbox_x;

/// A scenario on the machine that runs it.
struct FaultRow {
    const DosMachine* machine;
    PlaceCase scenario;
};

void PrintTo(const FaultRow& row, std::ostream* os) { PrintTo(row.scenario, os); }

std::vector<FaultRow> fault_rows(const DosMachine& machine)
{
    std::vector<FaultRow> rows;
    for (const PlaceCase& c : fault_scenarios()) {
        rows.push_back({&machine, c});
    }
    return rows;
}

class DosFault : public DosTest, public testing::WithParamInterface<FaultRow> {
protected:
    Needs needs() const override { return machine.needs(); }

    const DosMachine& machine = *GetParam().machine;

    // Lays out a case folder with the scenario's starting files.
    static void lay_out_case(const fs::path& tree, const std::string& id)
    {
        make_case_folder(tree / id, fault_table_before(), fault_settings_before());
    }

    static std::string command(const DosBatch& batch, const std::string& fault, int ordinal, const std::string& log)
    {
        return "\\FAULT.COM " + fault + " " + std::to_string(ordinal) + " " + batch.results_file(log) +
               " \\PLACE.COM <" + batch.results_file("IN");
    }
};

TEST_P(DosFault, EveryFileCallFailedInTurn)
{
    const PlaceCase& c = GetParam().scenario;

    // The recording run: nothing fails.
    std::vector<FileCall> calls;
    {
        const BatchRun recording(machine, [&](const fs::path& tree, DosBatch& batch) {
            write_file(tree / RESULTS_FOLDER / "IN", c.input);
            lay_out_case(tree, "REC");
            batch.add("REC", command(batch, "00C", 0, "REC.LOG"));
        });
        ASSERT_EQ(recording.failure(), "");
        const DosResult result = recording.result("REC");
        EXPECT_EQ(from_crlf(result.out), expected_result(c).out);
        ASSERT_EQ(result.status, 0);

        calls = recorded_calls(c, read_file(recording.tree() / RESULTS_FOLDER / "REC.LOG").value_or(""));
    }
    ASSERT_FALSE(calls.empty());

    // One run for each call, with that call failed; a write is failed both
    // ways DOS reports it.
    std::vector<Injection> injections;
    for (const FileCall& call : calls) {
        injections.push_back({call, "C"});
        if (call.kind == "write") {
            injections.push_back({call, "S"});
        }
    }
    std::map<std::string, std::string> function_of;
    for (const auto& [function, kind] : kinds) {
        function_of[kind] = function;
    }
    const BatchRun faulted(machine, [&](const fs::path& tree, DosBatch& batch) {
        write_file(tree / RESULTS_FOLDER / "IN", c.input);
        for (size_t i = 0; i < injections.size(); ++i) {
            const std::string id = case_id('F', i);
            lay_out_case(tree, id);
            const Injection& injection = injections[i];
            const std::string fault = function_of[injection.call.kind] + injection.mode;
            batch.add(id, command(batch, fault, injection.call.ordinal, id + ".LOG"));
        }
    });
    ASSERT_EQ(faulted.failure(), "");
    std::cout << c.name << ": " << injections.size() << " runs with one call failed\n";

    for (size_t i = 0; i < injections.size(); ++i) {
        const Injection& injection = injections[i];
        const std::string id = case_id('F', i);
        SCOPED_TRACE(injection.call.kind + " #" + std::to_string(injection.call.ordinal) + " (" +
                     injection.call.file + "), " + (injection.mode == "S" ? "short count" : "carry set"));
        const DosResult result = faulted.result(id);
        expect_fault_outcome(c, calls, injection.call,
                             {from_crlf(result.out), result.status,
                              read_file(faulted.tree() / id / "top.dat").value_or("(gone)"),
                              read_file(faulted.tree() / id / "ayar.opt").value_or("(gone)")});
    }
}

INSTANTIATE_TEST_SUITE_P(FreeDos, DosFault, testing::ValuesIn(fault_rows(freedos)), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(MsDos, DosFault, testing::ValuesIn(fault_rows(msdos)), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(DosboxX, DosFault, testing::ValuesIn(where_dosbox_x(fault_rows(dosbox_x))),
                         testing::PrintToStringParamName());

}  // namespace
