#include "platform/console.hpp"

#include "platform/word_space.hpp"

#include <cstdio>

namespace platform {

void write_text(const char* text, size_t length)
{
    // A short write sets the stream's error flag, which flush_console reads.
    // The listing's blanks and line ends come one at a time, and putc is
    // far cheaper for them than fwrite.
    if (length == 1) {
        (void)std::putc(*text, stdout);
        return;
    }
    (void)std::fwrite(text, 1, length, stdout);
}

bool flush_console()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// Digits are formatted here rather than through printf: the run prints a
// dozen numbers and printf's machinery would be most of its own cost.
void write_unsigned(uint32_t value)
{
    char text[10];  // the digits of any 32-bit value, filled from the end
    size_t first = sizeof text;
    do {
        text[--first] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    write_text(text + first, sizeof text - first);
}

size_t read_word(char* buffer, size_t capacity)
{
    // A prompt without a newline would otherwise sit in the buffer while we
    // wait, also when standard output is a pipe.
    (void)std::fflush(stdout);

    int c = std::getchar();
    while (c != EOF && is_word_space(c)) {
        c = std::getchar();
    }
    size_t length = 0;
    while (c != EOF && !is_word_space(c) && length + 1 < capacity) {
        buffer[length++] = static_cast<char>(c);
        c = std::getchar();
    }
    if (c != EOF) {
        (void)std::ungetc(c, stdin);  // the rest of the input is not ours
    }
    if (capacity > 0) {
        buffer[length] = '\0';
    }
    return length;
}

int read_char()
{
    const int c = std::getchar();
    return c == EOF ? -1 : c;
}

}  // namespace platform
