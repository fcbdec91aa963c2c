#include "platform/file_stream.hpp"

#include <cstdio>

namespace platform {

struct FileStream {
    std::FILE* file;
    bool failed;
};

namespace {

// The program has one file open at a time; the second place is spare.
FileStream streams[2];

}  // namespace

FileStream* open_existing(const char* name)
{
    for (FileStream& stream : streams) {
        if (stream.file == nullptr) {
            stream.file = std::fopen(name, "rb+");
            stream.failed = false;
            return stream.file != nullptr ? &stream : nullptr;
        }
    }
    return nullptr;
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
