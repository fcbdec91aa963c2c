#include "app/run.hpp"

#include "platform/console.hpp"
#include "platform/file_stream.hpp"
#include "score_table/score_table.hpp"
#include "settings_file/settings_file.hpp"

int run(uint32_t candidate)
{
    platform::FileStream* scores = platform::open_existing("top.dat");
    if (scores == nullptr) {
        platform::print("dosya acilmadi\n");
        return 1;
    }
    seed_table(*scores);
    place_score(*scores, candidate);
    list_table(*scores);
    // The table's writes are left unchecked along the way; closing tells
    // whether any of them failed, and the run still goes on to the settings.
    const bool scores_saved = platform::close(*scores);

    const bool settings_saved = write_settings_word(0);
    // Lost output is a failed run too: the listing is half of what it does.
    const bool output_written = platform::flush_console();
    return scores_saved && settings_saved && output_written ? 0 : 255;
}
