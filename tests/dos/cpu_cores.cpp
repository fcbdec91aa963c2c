#include "dos/cpu_cores.hpp"

#include <cstdio>

#include "dos/mame.hpp"
#include "dos/standin_bios_map.h"
#include "dos/xt_machines.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The byte at `address` of the stand-in's memory map among the results,
// which the script copies out from STANDIN_READY on.
constexpr size_t at(unsigned address) { return address - STANDIN_READY; }

// The ROM files each machine insists on, under the names MAME looks for,
// in `roms`. Only the BIOS is the stand-in's; the others may hold zeros (a
// zero keyboard-controller ROM is a program of NOPs for the 8042).
void lay_out_roms(const fs::path& roms, const Bytes& bios)
{
    // The AT machines map a 64 KB ROM at F0000h; the stand-in is its top.
    const Bytes at_image = Bytes(0x10000 - bios.size(), '\xFF') + bios;
    Bytes even;
    Bytes odd;
    for (size_t i = 0; i < at_image.size(); ++i) {
        (i % 2 == 0 ? even : odd) += at_image[i];
    }
    std::vector<std::pair<const char*, Bytes>> files{
        {"ibm5170/6181028.u27", even},
        {"ibm5170/6181029.u47", odd},
        {"ibm5170/1501824_717750.mmipal14l4.u87.jed", Bytes(743, '\0')},
        {"ibm5170/1503135_705075.mmipal14l4.u130.jed", Bytes(743, '\0')},
        {"ibm5170/1501814.82s123an.u115", Bytes(32, '\0')},
        {"ibm5170/55x8041.82s147an.u72", Bytes(512, '\0')},
        {"at386/ami386.bin", at_image},
        {"at486/at486.bin", at_image},
        {"at_keybc/1503033.bin", Bytes(2048, '\0')},
    };
    for (const XtMachine& xt : XT_MACHINES) {
        files.emplace_back(xt.bios_rom, bios);
    }
    for (const auto& [name, bytes] : files) {
        fs::create_directories((roms / name).parent_path());
        write_file(roms / name, bytes);
    }
}

struct Machine {
    const char* bios;
    std::vector<int> slots;  // every slot it has, left empty
};

Machine machine_of(const std::string& system)
{
    if (const XtMachine* xt = xt_machine(system)) {
        return {xt->bios, {1, 2, 3, 4, 5, 6}};
    }
    if (system == "ibm5170") {
        return {"rev1", {1, 2, 3, 4}};
    }
    return {system == "at386" ? "ami386" : "at486", {1, 2, 3, 4, 5}};
}

unsigned word_at(const Bytes& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

CoreRun run_on_core(const CpuCore& core, const fs::path& program)
{
    CoreRun run;
    const Bytes bios = read_file(config::STANDIN_BIOS).value_or("");
    if (bios.size() != 0x2000) {
        run.problem = std::string("no 8 KB stand-in BIOS at ") + config::STANDIN_BIOS;
        return run;
    }
    ScratchDir work;
    lay_out_roms(work.path() / "roms", bios);
    const fs::path results = work.path() / "results.bin";
    constexpr int emulated_seconds = 3;
    const Machine machine = machine_of(core.system);
    std::vector<std::string> options{"-bios", machine.bios};
    const std::vector<std::string> slots = empty_slots(machine.slots);
    options.insert(options.end(), slots.begin(), slots.end());
    // The script copies the program in as soon as the stand-in says it is
    // ready, and the results out once it has ended, or when MAME stops at
    // the end of its emulated time. It reads the memory map from its header.
    const MameOutcome mame = run_mame(work.path(), work.path() / "roms", core.system, options, "cpu_core.lua",
                                      {{"PROGRAM_FILE", program.string()}, {"RESULTS_FILE", results.string()},
                                       {"MEMORY_MAP", config::STANDIN_BIOS_MAP}},
                                      emulated_seconds);
    if (!mame.problem.empty()) {
        run.problem = mame.problem;
        return run;
    }
    const Bytes r = read_file(results).value_or("");
    if (r.size() != STANDIN_RESULTS_SIZE || word_at(r, at(STANDIN_READY)) != STANDIN_READY_WORD) {
        run.problem = "the stand-in BIOS never got ready";
        return run;
    }
    run.out = r.substr(at(STANDIN_OUT), word_at(r, at(STANDIN_OUT_LENGTH)));
    run.refused_calls = r.substr(at(STANDIN_CALLS), word_at(r, at(STANDIN_CALL_COUNT)));
    switch (r[at(STANDIN_STATE)]) {
    case 1:
        run.status = static_cast<unsigned char>(r[at(STANDIN_STATUS)]);
        break;
    case 2: {
        char text[80];
        (void)std::snprintf(text, sizeof text, "interrupt %02Xh from %04X:%04X",
                            static_cast<unsigned char>(r[at(STANDIN_VECTOR)]), word_at(r, at(STANDIN_FAULT_CS)),
                            word_at(r, at(STANDIN_FAULT_IP)));
        run.problem = text;
        break;
    }
    default:
        run.problem = "still running after " + std::to_string(emulated_seconds) + " emulated seconds";
    }
    return run;
}

}  // namespace skor_test
