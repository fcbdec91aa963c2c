#pragma once

#include <stddef.h>
#include <stdint.h>

namespace platform {

/// An update stream on a file that already exists: binary, no newline
/// translation, opened for reading and writing, never created or truncated.
///
/// The stream remembers whether any of its seeks, reads or writes fell short,
/// and `close` reports that together with the outcome of the close itself, so
/// callers can leave the single operations unchecked and still learn at the
/// end whether everything reached the file. Once an operation has failed the
/// stream does no more I/O: a later read leaves its buffer as it was and a
/// later write writes nothing, so a lost position or a record that was never
/// read cannot be written anywhere.
///
/// The program has at most one stream open at a time: it closes one before
/// it opens the next. A platform keeps the state of that one stream and
/// nothing more; an open while the stream is still open is a caller's fault,
/// which the host build refuses (null) so that it shows at once, and which
/// DOS does not check (its open takes the one state over).
///
/// The functions below take the stream they work on. The host's works on
/// the one it is given; DOS does not look at the parameter at all and works
/// on its one state, so there a stream that is not the open one (a closed
/// one, or one from anywhere else) goes unnoticed and acts as the open one.
struct FileStream;

/// Opens `name` in the current directory. Null when the file is missing or
/// cannot be opened for writing, and on the host also while the one stream
/// is still open.
FileStream* open_existing(const char* name);

/// Moves to byte `offset` from the start of the file.
void seek(FileStream& stream, uint32_t offset);

/// Reads up to `size` bytes. A short read fills only the bytes it found and
/// leaves the rest of `buffer` as it was.
void read(FileStream& stream, void* buffer, size_t size);

/// Writes `size` bytes; past the end of the file this extends it.
void write(FileStream& stream, const void* buffer, size_t size);

/// Flushes and closes the stream. True only if the close succeeded and no
/// earlier operation on the stream failed.
bool close(FileStream& stream);

}  // namespace platform
