// A test program around the run: the first word on standard input is the
// candidate score, in decimal; the rest of the input is the console that the
// run reads the entrant's name from. Builds for every platform, so it keeps
// to the core's own means.

#include "app/run.hpp"
#include "platform/console.hpp"

int main()
{
    char word[11] = {};
    platform::read_word(word, sizeof word);
    uint32_t candidate = 0;
    for (const char* digit = word; *digit >= '0' && *digit <= '9'; ++digit) {
        candidate = candidate * 10 + static_cast<uint32_t>(*digit - '0');
    }
    return run(candidate);
}
