#pragma once

#include <stddef.h>
#include <stdint.h>

// Text rules shared by every platform's console, so that they print numbers
// and split words alike.

namespace platform {

/// The C locale's white space, as scanf's "%s" skips it.
inline bool is_word_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Room for the decimal digits of any 32-bit value and a sign.
inline constexpr size_t DECIMAL_SIZE = 11;

/// Writes `value` in decimal, with a leading '-' when `negative`, at the end
/// of `text`; returns where it begins.
inline char* format_decimal(uint32_t value, bool negative, char (&text)[DECIMAL_SIZE])
{
    char* first = text + DECIMAL_SIZE;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative) {
        *--first = '-';
    }
    return first;
}

}  // namespace platform
