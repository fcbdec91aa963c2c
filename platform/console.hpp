#pragma once

#include <stddef.h>
#include <stdint.h>

namespace platform {

/// Writes `length` bytes of text to standard output. Each '\n' goes out as
/// the platform's line end.
void write_text(const char* text, size_t length);

/// Writes `value` in decimal to standard output.
void write_unsigned(uint32_t value);

/// Gets whatever is still buffered out to standard output. True when every
/// byte written to it so far went out in full; a write that fell short (a
/// full disk, a closed or failed output) is not retried, only remembered.
bool flush_console();

/// Writes `value` in decimal, with a leading '-' when negative. The same on
/// every platform: a sign, then the magnitude as an unsigned number.
inline void write_signed(int32_t value)
{
    auto magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        write_text("-", 1);
        magnitude = 0u - magnitude;
    }
    write_unsigned(magnitude);
}

/// Reads one white-space-delimited word from standard input into `buffer`,
/// like scanf's "%Ns" with N = capacity - 1: leading white space is skipped
/// (and consumed), and the word ends at white space, at end of input (on
/// DOS also at a Ctrl-Z byte) or after capacity - 1 bytes. What stays
/// unread after the word is left open: the one caller reads nothing after
/// it. Whatever has been written to standard output is made visible first.
/// Returns the word's length; 0 at end of input. With a capacity of 0
/// nothing is stored; otherwise `buffer` ends up zero-terminated.
size_t read_word(char* buffer, size_t capacity);

/// Reads one byte of standard input, for a caller that splits the input
/// itself (the placing test program). Returns it as 0 to 255; -1 at end of
/// input. It is here rather than in that program because it reads the
/// stream read_word reads, where input ends as read_word sees it: through
/// the host's stdio buffer, and on DOS also at a Ctrl-Z byte.
int read_char();

/// Writes a string literal, without its terminating zero.
template <size_t N>
inline void print(const char (&text)[N])
{
    write_text(text, N - 1);
}

}  // namespace platform
