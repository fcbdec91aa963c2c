#include "score_table/score_table.hpp"

void seed_table(platform::FileStream& stream)
{
    // The whole name field is zeroed, not just its first byte, so nothing
    // but the table itself reaches the file.
    ScoreRecord record{};
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        record.score = static_cast<uint32_t>(SLOT_COUNT - slot) * 1000;
        write_slot(stream, slot, record);
    }
}
