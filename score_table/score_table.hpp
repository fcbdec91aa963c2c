#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/file_stream.hpp"

// The score table: ten places, best first, held in "top.dat" as ten
// back-to-back records with nothing before or between them.

inline constexpr size_t NAME_SIZE = 20;
inline constexpr size_t RECORD_SIZE = 24;
inline constexpr int32_t SLOT_COUNT = 10;

/// One place of the table, laid out as on disk: a zero-terminated name of at
/// most NAME_SIZE - 1 characters, then the score, which the file holds as an
/// unsigned 32-bit little-endian number. In memory the score is in the
/// machine's own byte order; the slot access turns it.
struct ScoreRecord {
    char name[NAME_SIZE];
    uint32_t score;
};

static_assert(sizeof(ScoreRecord) == RECORD_SIZE, "a record is 24 bytes, unpadded");
static_assert(offsetof(ScoreRecord, score) == NAME_SIZE, "the score follows the name directly");

/// Reads the record at byte 24 * slot into `record`. The outcome is left to
/// the stream: a short read changes only the bytes it found, the score's
/// among them, and every other byte keeps its value.
void read_slot(platform::FileStream& stream, int32_t slot, ScoreRecord& record);

/// Writes `record` at byte 24 * slot, as one block with the score in the
/// file's byte order. The outcome is left to the stream.
void write_slot(platform::FileStream& stream, int32_t slot, const ScoreRecord& record);

/// Writes the default table over slots 0 to 9: empty names, scores 10000
/// down to 1000. Whatever the file held there is replaced.
void seed_table(platform::FileStream& stream);

/// Prints the ten places on standard output, one "name score" line each.
void list_table(platform::FileStream& stream);

/// Enters `candidate` at the first place whose score it beats (strictly,
/// unsigned), moving that place and the ones below it down one slot; the
/// last place drops off. Announces the place, asks for the entrant's name on
/// the console and stores the new entry. Does nothing when no place is
/// beaten.
void place_score(platform::FileStream& stream, uint32_t candidate);
