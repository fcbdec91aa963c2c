#include "platform/byte_order.hpp"
#include "platform/console.hpp"
#include "platform/file_stream.hpp"
#include "platform/process.hpp"
#include "settings_file/settings_file.hpp"

bool write_settings_word(int16_t value)
{
    platform::FileStream* settings = platform::open_existing("ayar.opt");
    if (settings == nullptr) {
        platform::exit_process(1);
    }
    // The stream gets a copy of its own, in the file's byte order, so the
    // echo below is of `value` itself and needs nothing read back.
    const int16_t word = platform::file_order(value);
    platform::seek(*settings, SETTINGS_WORD_OFFSET);
    platform::write(*settings, &word, sizeof word);
    platform::write_signed(value);
    platform::print("\n");
    return platform::close(*settings);
}
