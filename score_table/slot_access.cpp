#include "score_table/score_table.hpp"

namespace {

uint32_t slot_offset(int32_t slot)
{
    return static_cast<uint32_t>(slot * static_cast<int32_t>(RECORD_SIZE));
}

}  // namespace

// Each access seeks first, so no caller depends on where the previous one
// left the stream, and a seek always separates a write from a later read.

void read_slot(platform::FileStream& stream, int32_t slot, ScoreRecord& record)
{
    platform::seek(stream, slot_offset(slot));
    platform::read(stream, &record, RECORD_SIZE);
}

void write_slot(platform::FileStream& stream, int32_t slot, const ScoreRecord& record)
{
    platform::seek(stream, slot_offset(slot));
    platform::write(stream, &record, RECORD_SIZE);
}
