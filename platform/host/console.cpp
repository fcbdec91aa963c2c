#include "platform/console.hpp"

#include "platform/text_format.hpp"

#include <cstdio>

namespace platform {

namespace {

// Digits are formatted here rather than through printf: the run prints a
// dozen numbers and printf's machinery would be most of its own cost.
void write_digits(uint32_t value, bool negative)
{
    char text[DECIMAL_SIZE];
    const char* first = format_decimal(value, negative, text);
    write_text(first, static_cast<size_t>(text + DECIMAL_SIZE - first));
}

}  // namespace

void write_text(const char* text, size_t length)
{
    // Console output is not checked: there is nowhere left to report it.
    (void)std::fwrite(text, 1, length, stdout);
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

}  // namespace platform
