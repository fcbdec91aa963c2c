#pragma once

// The files the cases start from and what the program leaves in them and
// prints, where more than one suite needs the same.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/scratch.hpp"

namespace skor_test {

/// The 24 bytes of a record as they stand in "top.dat".
Bytes record_bytes(const std::string& name, std::uint32_t score);

/// The scores of the table every run writes before anything else, best
/// first; its names are empty.
inline constexpr std::array<std::uint32_t, 10> SEEDED_SCORES{10000, 9000, 8000, 7000, 6000,
                                                             5000,  4000, 3000, 2000, 1000};

/// The ten records of SEEDED_SCORES.
Bytes seeded_table();

/// The listing of `seeded_table()`.
Bytes seeded_listing();

/// The line that echoes the settings word, which ends every run that gets
/// that far.
inline constexpr char SETTINGS_ECHO[] = "0\n";

/// The whole output of a run that seeds the table and places nothing: the
/// listing of `seeded_table()`, then SETTINGS_ECHO.
Bytes seeded_run_output();

/// All that a run prints when "top.dat" does not open ("the file was not
/// opened").
inline constexpr char NOT_OPENED[] = "dosya acilmadi\n";

/// What the DOS programs' start-up prints on a CPU older than the 386
/// ("at least a 386 processor needed").
inline constexpr char NEEDS_386[] = "en az 386 islemci gerekli\n";

/// `lines` listing lines of records that did not come back: an empty name
/// and the score 0.
Bytes zero_listing(int lines = 10);

/// A table of ten old entries, "eski0" to "eski9" with scores from 5000
/// down, that a run must replace.
Bytes old_table();

/// Bytes after the table's 240, which no run may touch.
inline const Bytes TAIL = "beyond the table, not ours\n";

/// The prompt for the entrant's name, after the place is announced.
inline constexpr char PROMPT[] = "isim gir ";

/// An 8-byte "ayar.opt", and the same after a run has written its word.
inline const Bytes SETTINGS = "AYAR1234";
inline const Bytes SETTINGS_AFTER = Bytes("AYAR12") + Bytes(2, '\0');

/// A settings file longer than its word, and the same after a run.
inline const Bytes LONG_SETTINGS = "0123456789abcdef";
inline const Bytes LONG_SETTINGS_AFTER = Bytes("012345") + Bytes(2, '\0') + "89abcdef";

/// Makes `folder` with the two files a run starts from.
void make_case_folder(const std::filesystem::path& folder, const Bytes& table, const Bytes& settings);

}  // namespace skor_test
