#pragma once

// The files the cases start from and what the program leaves in them and
// prints, where more than one suite needs the same.

#include <cstdint>
#include <string>

#include "support/scratch.hpp"

namespace skor_test {

/// The 24 bytes of a record as they stand in "top.dat".
Bytes record_bytes(const std::string& name, std::uint32_t score);

/// The ten records that every run writes before anything else.
Bytes seeded_table();

/// The listing of `seeded_table()`.
Bytes seeded_listing();

/// `lines` listing lines of records that did not come back: an empty name
/// and the score 0.
Bytes zero_listing(int lines = 10);

/// An 8-byte "ayar.opt", and the same after a run has written its word.
inline const Bytes SETTINGS = "AYAR1234";
inline const Bytes SETTINGS_AFTER = Bytes("AYAR12") + Bytes(2, '\0');

}  // namespace skor_test
