#include "platform/byte_order.hpp"
#include "score_table/score_table.hpp"

namespace {

uint32_t slot_offset(int32_t slot)
{
    return static_cast<uint32_t>(slot * static_cast<int32_t>(RECORD_SIZE));
}

}  // namespace

// Each access seeks first, so no caller depends on where the previous one
// left the stream, and a seek always separates a write from a later read.
//
// The record meets the file as one block with its score in the file's byte
// order, and is turned back straight after. Around a read this is what keeps
// a short read exact: the bytes it found are put in place in the file's
// order, and the turn back gives every byte it did not find the value it had.

void read_slot(platform::FileStream& stream, int32_t slot, ScoreRecord& record)
{
    record.score = platform::file_order(record.score);
    platform::seek(stream, slot_offset(slot));
    platform::read(stream, &record, RECORD_SIZE);
    record.score = platform::file_order(record.score);
}

void write_slot(platform::FileStream& stream, int32_t slot, ScoreRecord& record)
{
    record.score = platform::file_order(record.score);
    platform::seek(stream, slot_offset(slot));
    platform::write(stream, &record, RECORD_SIZE);
    record.score = platform::file_order(record.score);
}
