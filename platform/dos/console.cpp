#include "platform/console.hpp"

#include "platform/dos/int21.hpp"
#include "platform/text_format.hpp"

// Standard output and input are DOS handles 1 and 0, so redirection with
// '>' and '<' works. Nothing is buffered: each write reaches DOS at once.

namespace platform {

namespace {

void write_handle(const char* bytes, size_t length)
{
    if (length == 0) {
        return;  // a zero-byte write would truncate a redirected file
    }
    dos::Registers regs{0x4000, 1, static_cast<uint16_t>(length), dos::offset_of(bytes)};
    dos::int21(regs);
}

void write_digits(uint32_t value, bool negative)
{
    char text[DECIMAL_SIZE];
    const char* first = format_decimal(value, negative, text);
    write_handle(first, static_cast<size_t>(text + DECIMAL_SIZE - first));
}

// One byte of standard input; -1 at end of input, which a redirected file
// may also mark with Ctrl-Z, as DOS text files do.
int read_byte()
{
    char byte;
    dos::Registers regs{0x3F00, 0, 1, dos::offset_of(&byte)};
    if (!dos::int21(regs) || regs.ax == 0 || byte == 0x1A) {
        return -1;
    }
    return static_cast<unsigned char>(byte);
}

}  // namespace

void write_text(const char* text, size_t length)
{
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            write_handle(text + start, i - start);
            write_handle("\r\n", 2);
            start = i + 1;
        }
    }
    write_handle(text + start, length - start);
}

void write_unsigned(uint32_t value)
{
    write_digits(value, false);
}

void write_signed(int32_t value)
{
    const auto magnitude = static_cast<uint32_t>(value);
    write_digits(value < 0 ? 0u - magnitude : magnitude, value < 0);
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

}  // namespace platform
