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

void read_slot(platform::FileStream& stream, int32_t slot, ScoreRecord& record)
{
    // The score is put in the file's byte order for the read and turned
    // back after it. That is what keeps a short read exact: the bytes it
    // found are put in place in the file's order, and the turn back gives
    // every byte it did not find the value it had.
    record.score = platform::file_order(record.score);
    platform::seek(stream, slot_offset(slot));
    platform::read(stream, &record, RECORD_SIZE);
    record.score = platform::file_order(record.score);
}

void write_slot(platform::FileStream& stream, int32_t slot, const ScoreRecord& record)
{
    // Where the machine keeps numbers as the file does, the record goes out
    // as it is; elsewhere a copy does, its score turned.
    platform::seek(stream, slot_offset(slot));
    if (platform::file_order_in_memory) {
        platform::write(stream, &record, RECORD_SIZE);
        return;
    }
    ScoreRecord in_file_order = record;
    in_file_order.score = platform::file_order(record.score);
    platform::write(stream, &in_file_order, RECORD_SIZE);
}
