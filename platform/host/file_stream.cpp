#include "platform/file_stream.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

struct FileStream {
    std::FILE* file;
    bool failed;
};

namespace {

// The one stream the program may have open: open takes it, close frees it.
FileStream the_stream;

// fopen's "rb+": read and write, never created or truncated. The file must
// not sit on one of the standard three descriptors: with standard output
// closed it would take descriptor 1, and the console text would go into it.
// Only then is it moved, so the common open costs what fopen costs.
std::FILE* open_update(const char* name)
{
    std::FILE* file = std::fopen(name, "rb+");
    if (file == nullptr || ::fileno(file) > STDERR_FILENO) {
        return file;
    }
    const int high = ::fcntl(::fileno(file), F_DUPFD, STDERR_FILENO + 1);
    std::FILE* moved = high >= 0 ? ::fdopen(high, "rb+") : nullptr;
    if (moved == nullptr && high >= 0) {
        // fdopen takes the descriptor only when it succeeds; cppcheck takes
        // every call for a close.
        // cppcheck-suppress doubleFree
        ::close(high);
    }
    // Frees the low descriptor again; nothing has been buffered on it yet.
    (void)std::fclose(file);
    return moved;
}

}  // namespace

FileStream* open_existing(const char* name)
{
    // Taken: a stream was never closed.
    if (the_stream.file != nullptr) {
        return nullptr;
    }
    the_stream.file = open_update(name);
    the_stream.failed = false;
    return the_stream.file != nullptr ? &the_stream : nullptr;
}

void seek(FileStream& stream, uint32_t offset)
{
    if (stream.failed) {
        return;
    }
    // A seek also flushes pending writes, so this is where a full disk shows.
    if (std::fseek(stream.file, static_cast<long>(offset), SEEK_SET) != 0) {
        stream.failed = true;
    }
}

void read(FileStream& stream, void* buffer, size_t size)
{
    if (stream.failed) {
        return;
    }
    if (std::fread(buffer, 1, size, stream.file) != size) {
        stream.failed = true;
    }
}

void write(FileStream& stream, const void* buffer, size_t size)
{
    if (stream.failed) {
        return;
    }
    if (std::fwrite(buffer, 1, size, stream.file) != size) {
        stream.failed = true;
    }
}

bool close(FileStream& stream)
{
    const bool ok = !stream.failed && std::ferror(stream.file) == 0;
    const bool closed = std::fclose(stream.file) == 0;
    stream.file = nullptr;
    return ok && closed;
}

}  // namespace platform
