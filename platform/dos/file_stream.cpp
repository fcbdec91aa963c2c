#include "platform/file_stream.hpp"

#include "platform/dos/int21.hpp"

namespace platform {

struct FileStream {
    uint16_t handle;
    bool open;
    bool failed;
};

namespace {

// The program has one file open at a time; the second place is spare.
FileStream streams[2];

}  // namespace

FileStream* open_existing(const char* name)
{
    for (FileStream& stream : streams) {
        if (!stream.open) {
            // 3Dh opens an existing file only: it never creates or truncates.
            dos::Registers regs{0x3D02, 0, 0, dos::offset_of(name)};
            if (!dos::int21(regs)) {
                return nullptr;
            }
            stream = FileStream{regs.ax, true, false};
            return &stream;
        }
    }
    return nullptr;
}

void seek(FileStream& stream, uint32_t offset)
{
    if (stream.failed) {
        return;
    }
    dos::Registers regs{0x4200, stream.handle, static_cast<uint16_t>(offset >> 16),
                        static_cast<uint16_t>(offset)};
    if (!dos::int21(regs)) {
        stream.failed = true;
    }
}

void read(FileStream& stream, void* buffer, size_t size)
{
    if (stream.failed) {
        return;
    }
    dos::Registers regs{0x3F00, stream.handle, static_cast<uint16_t>(size), dos::offset_of(buffer)};
    if (!dos::int21(regs) || regs.ax != size) {
        stream.failed = true;
    }
}

void write(FileStream& stream, const void* buffer, size_t size)
{
    // DOS takes a write of zero bytes as "truncate here"; never ask for one.
    if (stream.failed || size == 0) {
        return;
    }
    // Fewer bytes written than asked is how DOS reports a full disk.
    dos::Registers regs{0x4000, stream.handle, static_cast<uint16_t>(size), dos::offset_of(buffer)};
    if (!dos::int21(regs) || regs.ax != size) {
        stream.failed = true;
    }
}

bool close(FileStream& stream)
{
    dos::Registers regs{0x3E00, stream.handle, 0, 0};
    const bool closed = dos::int21(regs);
    stream.open = false;
    return closed && !stream.failed;
}

}  // namespace platform
