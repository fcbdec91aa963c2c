// A test program around the run: the first word on standard input is the
// candidate score, in decimal; the rest of the input is the console that the
// run reads the entrant's name from. Builds for every platform, so it keeps
// to the core's own means.
//
// No word at all (end of input) offers 0, as the program itself does. A word
// that is not an unsigned 32-bit number in decimal digits, however many
// leading zeros it has, is refused before "top.dat" is touched: a value
// wrapped or cut to fit would place a score nobody typed.

#include "app/run.hpp"
#include "platform/console.hpp"
#include "platform/word_space.hpp"

int main()
{
    int c = platform::read_char();
    while (platform::is_word_space(c)) {
        c = platform::read_char();
    }
    uint32_t candidate = 0;
    // The word is read to its end here, a byte at a time: read_word would
    // cut a long one and leave its rest to be taken as the name.
    for (; c >= 0 && !platform::is_word_space(c); c = platform::read_char()) {
        const auto digit = static_cast<uint32_t>(c - '0');
        if (digit > 9 || __builtin_mul_overflow(candidate, 10u, &candidate) ||
            __builtin_add_overflow(candidate, digit, &candidate)) {
            platform::print("gecersiz puan\n");
            return 2;
        }
    }
    return run(candidate);
}
