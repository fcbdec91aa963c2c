#pragma once

#include <stdint.h>

// The settings file "ayar.opt" belongs to another program; this one owns
// only its settings word, a signed 16-bit little-endian number at byte 6.

inline constexpr uint32_t SETTINGS_WORD_OFFSET = 6;

/// Writes `value` as the settings word of "ayar.opt", prints it in decimal
/// on its own line and closes the file. No other byte of the file is read or
/// written. Ends the process with status 1, silently, when the file cannot
/// be opened. Returns true when the word reached the file.
bool write_settings_word(int16_t value);
