#include "platform/console.hpp"

#include "platform/dos/int21.hpp"
#include "platform/word_space.hpp"

// Standard output and input are DOS handles 1 and 0, so redirection with
// '>' and '<' works. Nothing is buffered: each write reaches DOS at once.

namespace platform {

namespace {

// Set once a write to standard output has failed or fallen short (on a full
// disk DOS writes 0 bytes with the carry clear).
bool output_lost;

void write_byte(const char* byte)
{
    dos::Registers regs{0x4000, 1, 1, dos::offset_of(byte)};
    if (!dos::int21(regs) || regs.ax != 1) {
        output_lost = true;
    }
}

// One byte of standard input; -1 at end of input, which a redirected file
// may also mark with Ctrl-Z, as DOS text files do.
int read_byte()
{
    char byte;
    // DOS fills the byte; cppcheck takes passing its offset for a read.
    // cppcheck-suppress uninitvar
    dos::Registers regs{0x3F00, 0, 1, dos::offset_of(&byte)};
    if (!dos::int21(regs) || regs.ax == 0 || byte == 0x1A) {
        return -1;
    }
    return static_cast<unsigned char>(byte);
}

}  // namespace

void write_text(const char* text, size_t length)
{
    // A byte at a time: the console takes them one by one anyway, and a line
    // end then needs no splitting of the text around it.
    for (const char* end = text + length; text != end; ++text) {
        if (*text == '\n') {
            write_byte("\r");
        }
        write_byte(text);
    }
}

void write_unsigned(uint32_t value)
{
    // The higher digits first, then this one: no buffer to fill backwards.
    const char digit = static_cast<char>('0' + value % 10);
    if (value >= 10) {
        write_unsigned(value / 10);
    }
    write_byte(&digit);
}

bool flush_console()
{
    return !output_lost;
}

size_t read_word(char* buffer, size_t capacity)
{
    // Bytes are taken one at a time, so nothing after the word is consumed
    // but the white space that ends it.
    if (capacity == 0) {
        return 0;
    }
    size_t length = 0;
    int c = read_byte();
    while (is_word_space(c)) {
        c = read_byte();
    }
    while (c >= 0 && !is_word_space(c) && length + 1 < capacity) {
        buffer[length++] = static_cast<char>(c);
        if (length + 1 < capacity) {
            c = read_byte();
        }
    }
    buffer[length] = '\0';
    return length;
}

int read_char()
{
    return read_byte();
}

}  // namespace platform
