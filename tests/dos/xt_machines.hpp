#pragma once

// MAME's two XT machines, each as every test that starts one names it.

#include <string>

namespace skor_test {

struct XtMachine {
    const char* system;    // MAME's machine: its IBM PC with an 8088, or its PC with a NEC V20
    const char* bios_rom;  // the BIOS file MAME looks for, in the ROM folder
    const char* bios;      // the -bios option that picks that file
};

inline constexpr XtMachine XT_MACHINES[] = {
    {"pc", "pc/pcxtbios31.rom", "v31"},
    {"pcv20", "pcv20/peterv203.75.bin", "v375"},
};

/// The XT machine MAME calls `system`; null for any other.
inline const XtMachine* xt_machine(const std::string& system)
{
    for (const XtMachine& machine : XT_MACHINES) {
        if (system == machine.system) {
            return &machine;
        }
    }
    return nullptr;
}

}  // namespace skor_test
