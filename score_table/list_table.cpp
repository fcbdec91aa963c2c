#include "platform/console.hpp"
#include "score_table/score_table.hpp"

namespace {

size_t name_length(const ScoreRecord& record)
{
    // A field without its zero (a damaged file) prints its 20 bytes and no more.
    size_t length = 0;
    while (length < NAME_SIZE && record.name[length] != '\0') {
        ++length;
    }
    return length;
}

}  // namespace

void list_table(platform::FileStream& stream)
{
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        // Cleared before every read: a slot that cannot be read lists as an
        // empty name with score 0, never as the previous slot's leftovers.
        ScoreRecord record{};
        read_slot(stream, slot, record);
        platform::write_text(record.name, name_length(record));
        platform::print(" ");
        platform::write_unsigned(record.score);
        platform::print("\n");
    }
}
