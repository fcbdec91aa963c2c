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

// The program has one file open at a time; the second place is spare.
FileStream streams[2];

// fopen's "rb+" (read and write, never created or truncated), on a
// descriptor above the standard three: with standard output closed the file
// would otherwise take descriptor 1, and the console text would go into it.
std::FILE* open_update(const char* name)
{
    int fd = ::open(name, O_RDWR);
    if (fd >= 0 && fd <= STDERR_FILENO) {
        const int high = ::fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
        ::close(fd);
        fd = high;
    }
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb+");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

}  // namespace

FileStream* open_existing(const char* name)
{
    for (FileStream& stream : streams) {
        if (stream.file == nullptr) {
            stream.file = open_update(name);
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
