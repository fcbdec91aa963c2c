#include "platform/console.hpp"
#include "score_table/score_table.hpp"

void place_score(platform::FileStream& stream, uint32_t candidate)
{
    ScoreRecord record{};

    // Strictly greater: among equal scores the entry already there keeps
    // the higher place.
    int32_t target = 0;
    for (; target < SLOT_COUNT; ++target) {
        read_slot(stream, target, record);
        if (candidate > record.score) {
            break;
        }
    }
    if (target == SLOT_COUNT) {
        return;
    }

    // Bottom up, so every entry is copied before its slot is overwritten;
    // the entry in the last slot falls off.
    for (int32_t slot = SLOT_COUNT - 2; slot >= target; --slot) {
        read_slot(stream, slot, record);
        write_slot(stream, slot + 1, record);
    }

    platform::write_signed(target);
    platform::print("\n");
    platform::print("isim gir ");

    // The field is cleared before the read, so the new entry never carries
    // bytes of the one it displaced: at end of input its name is empty.
    ScoreRecord entry{};
    platform::read_word(entry.name, NAME_SIZE);
    entry.score = candidate;
    write_slot(stream, target, entry);
}
