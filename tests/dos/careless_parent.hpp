#pragma once

// What FAULT.COM, as a careless parent, leaves to the program it starts
// where DOS promises nothing; the host side checks it in PROBE.COM's dump.

#include <stdint.h>

/// The upper half of each 32-bit general register at the program's entry,
/// in the order EAX, EBX, ECX, EDX, ESI, EDI, EBP, ESP.
inline constexpr uint16_t CARELESS_UPPER_HALVES[8] = {0xA11A, 0xB11B, 0xC11C, 0xD11D, 0x5115, 0xD1D1, 0xBEEF, 0xDEAD};

/// Each byte of the free memory the program receives.
inline constexpr uint8_t LEFTOVER = 0xA5;
