#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "dos/dos_machine.hpp"
#include "support/scratch.hpp"

namespace skor_test {

/// A CPU core of MAME's, on a machine whose ROM is the project's stand-in
/// BIOS: a .COM's own start-up bytes run on that CPU, with a minimal INT 21h
/// (see standin_bios.S) and no DOS.
struct CpuCore {
    const char* name;    // for messages and test names
    const char* system;  // MAME's machine
    bool is_386_or_later;
};

inline constexpr CpuCore CPU_CORES[] = {
    {"i8088", "pc", false},    {"v20", "pcv20", false},  {"i80286", "ibm5170", false},
    {"i386", "at386", true},   {"i486", "at486", true},
};

/// What one program did on a core.
struct CoreRun {
    std::string problem;  // empty: it ended through INT 21h AH=4Ch or INT 20h
    Bytes out;            // what it wrote to standard output
    int status = -1;
    Bytes refused_calls;  // AH of every other DOS call, in order
};

/// What a start on a core needs.
inline Needs cpu_core_needs() { return {"mame"}; }

/// Starts `program` on `core` once.
CoreRun run_on_core(const CpuCore& core, const std::filesystem::path& program);

}  // namespace skor_test
