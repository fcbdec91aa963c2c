// A file stream for tests, in place of the host's: the same update stream
// over the C library, with the same rule that a failed stream does no more
// I/O, but one chosen call fails on purpose. Set in the environment:
//   SKOR_FAULT=<kind>:<n>  the n-th call (from 1) of that kind fails; kinds
//                          are open, seek, read, write and close
//   SKOR_FAULT_LOG=<path>  every call appends "<kind> <file>" to <path>

#include "platform/file_stream.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace platform {

struct FileStream {
    std::FILE* file;
    const char* name;
    bool failed;
};

namespace {

FileStream streams[2];

// Counts the call and says whether it is the one to fail.
bool fails(const char* kind, const char* name)
{
    if (const char* log = std::getenv("SKOR_FAULT_LOG")) {
        if (std::FILE* out = std::fopen(log, "a")) {
            (void)std::fprintf(out, "%s %s\n", kind, name);
            (void)std::fclose(out);
        }
    }
    static std::map<std::string, long> calls;
    const long call = ++calls[kind];
    const char* fault = std::getenv("SKOR_FAULT");
    if (fault == nullptr) {
        return false;
    }
    const char* colon = std::strchr(fault, ':');
    return colon != nullptr && std::string(fault, colon) == kind && std::strtol(colon + 1, nullptr, 10) == call;
}

}  // namespace

FileStream* open_existing(const char* name)
{
    if (fails("open", name)) {
        return nullptr;
    }
    for (FileStream& stream : streams) {
        if (stream.file == nullptr) {
            stream = FileStream{std::fopen(name, "rb+"), name, false};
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
    // A failed seek leaves the position where it was.
    if (fails("seek", stream.name) || std::fseek(stream.file, static_cast<long>(offset), SEEK_SET) != 0) {
        stream.failed = true;
    }
}

void read(FileStream& stream, void* buffer, size_t size)
{
    if (stream.failed) {
        return;
    }
    // A failed read delivers nothing.
    if (fails("read", stream.name) || std::fread(buffer, 1, size, stream.file) != size) {
        stream.failed = true;
    }
}

void write(FileStream& stream, const void* buffer, size_t size)
{
    if (stream.failed) {
        return;
    }
    // A failed write gets half of its bytes out, as a disk that fills up does.
    if (fails("write", stream.name)) {
        (void)std::fwrite(buffer, 1, size / 2, stream.file);
        stream.failed = true;
        return;
    }
    if (std::fwrite(buffer, 1, size, stream.file) != size) {
        stream.failed = true;
    }
}

bool close(FileStream& stream)
{
    const bool injected = fails("close", stream.name);
    const bool ok = !stream.failed && std::ferror(stream.file) == 0;
    const bool closed = std::fclose(stream.file) == 0;
    stream.file = nullptr;
    return ok && closed && !injected;
}

}  // namespace platform
