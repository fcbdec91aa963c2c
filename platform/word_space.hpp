#pragma once

// What separates words on standard input, the same for every platform's
// console, so that they split words alike.

namespace platform {

/// The C locale's white space, as scanf's "%s" skips it.
inline bool is_word_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace platform
