#include "platform/file_stream.hpp"

#include "platform/dos/int21.hpp"

namespace platform {

// The program has one file open at a time, so the open file's state is kept
// once, here, and a stream only stands for it: nothing is passed around.
struct FileStream {};

namespace {

FileStream the_stream;
uint16_t handle;
bool failed;

// Reads or writes (DOS function 3Fh or 40h) `size` bytes; fewer than asked
// is how DOS reports the end of a file or a full disk.
void transfer(uint16_t function, const void* buffer, size_t size)
{
    if (failed) {
        return;
    }
    dos::Registers regs{function, handle, static_cast<uint16_t>(size), dos::offset_of(buffer)};
    if (!dos::int21(regs) || regs.ax != size) {
        failed = true;
    }
}

}  // namespace

FileStream* open_existing(const char* name)
{
    // 3Dh opens an existing file only: it never creates or truncates.
    dos::Registers regs{0x3D02, 0, 0, dos::offset_of(name)};
    if (!dos::int21(regs)) {
        return nullptr;
    }
    handle = regs.ax;
    failed = false;
    return &the_stream;
}

void seek(FileStream& /*stream*/, uint32_t offset)
{
    if (failed) {
        return;
    }
    dos::Registers regs{0x4200, handle, static_cast<uint16_t>(offset >> 16), static_cast<uint16_t>(offset)};
    if (!dos::int21(regs)) {
        failed = true;
    }
}

// DOS fills the buffer, through the offset that transfer passes it.
// cppcheck-suppress constParameterPointer
void read(FileStream& /*stream*/, void* buffer, size_t size)
{
    transfer(0x3F00, buffer, size);
}

void write(FileStream& /*stream*/, const void* buffer, size_t size)
{
    // DOS takes a write of zero bytes as "truncate here"; never ask for one.
    if (size != 0) {
        transfer(0x4000, buffer, size);
    }
}

bool close(FileStream& /*stream*/)
{
    dos::Registers regs{0x3E00, handle, 0, 0};
    return dos::int21(regs) && !failed;
}

}  // namespace platform
