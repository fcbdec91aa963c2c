#pragma once

#include <stdint.h>

namespace dos {

/// The registers of a DOS service call. DS and ES are the program's own
/// segment throughout (a .COM has one), so pointers pass as 16-bit offsets.
struct Registers {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
};

/// Calls INT 21h with `regs` and leaves DOS's answer in them. False when DOS
/// reports a failure (carry set); AX then holds the error code.
bool int21(Registers& regs);

inline uint16_t offset_of(const void* pointer)
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace dos
