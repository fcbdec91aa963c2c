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
/// DOS also at a Ctrl-Z byte, which is consumed) or after capacity - 1
/// bytes. What stays unread after the word:
/// - on the host, every byte after the word's last stored byte, in every
///   case: the byte after the word is read and put back;
/// - on DOS, after a word that ended at white space before capacity - 1
///   bytes, every byte after that one white-space byte, which is consumed;
///   after a word of exactly capacity - 1 bytes, every byte after its last
///   one, nothing being read past it, whether white space or the rest of a
///   longer word comes next. (With a capacity of 1 DOS consumes the word's
///   first byte and stores nothing.)
/// A next read_word skips an unread white-space byte either way; a read_char
/// sees it. Whatever has been written to standard output is made visible
/// first. Returns the word's length; 0 at end of input. With a capacity of 0
/// nothing is stored (and DOS reads nothing); otherwise `buffer` ends up
/// zero-terminated.
size_t read_word(char* buffer, size_t capacity);

/// Reads one byte of standard input, for a caller that splits the input
/// itself. Returns it as 0 to 255; -1 at end of input.
int read_char();

/// Writes a string literal, without its terminating zero.
template <size_t N>
inline void print(const char (&text)[N])
{
    write_text(text, N - 1);
}

}  // namespace platform
