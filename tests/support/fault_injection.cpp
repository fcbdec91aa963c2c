// Failures for the fault tests, injected beneath the program's own file
// stream: linked with --wrap for fopen, fdopen, fseek, fread, fwrite and
// fclose, these stand between platform/host/file_stream.cpp and the C
// library, as FAULT.COM stands between the DOS build and INT 21h. Only the
// streams of the data files count; the console's pass through. Set in the
// environment:
//   SKOR_FAULT=<kind>:<n>  the n-th call (from 1) of that kind fails; kinds
//                          are open, seek, read, write and close
//   SKOR_FAULT_LOG=<path>  every call appends "<kind> <file> <descriptor>" to
//                          <path>; an open's descriptor is "-", as its
//                          stream may yet move

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The linker's --wrap names are its own, reserved as they are.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __real_fdopen(int fd, const char* mode);
int __real_fseek(std::FILE* file, long offset, int whence);
size_t __real_fread(void* buffer, size_t size, size_t count, std::FILE* file);
size_t __real_fwrite(const void* buffer, size_t size, size_t count, std::FILE* file);
int __real_fclose(std::FILE* file);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

// The data files' streams, each with its file's name, newest last.
struct Tracked {
    std::FILE* file;
    std::string name;
};
std::vector<Tracked> tracked;

const Tracked* find(const std::FILE* file)
{
    for (const Tracked& t : tracked) {
        if (t.file == file) {
            return &t;
        }
    }
    return nullptr;
}

// Logs and counts the call on `file` (null for an open), and says whether
// it is the one to fail.
bool fails(const char* kind, const std::string& name, std::FILE* file = nullptr)
{
    if (const char* log = std::getenv("SKOR_FAULT_LOG")) {
        const std::string descriptor = file != nullptr ? std::to_string(::fileno(file)) : "-";
        if (std::FILE* out = __real_fopen(log, "a")) {
            (void)std::fprintf(out, "%s %s %s\n", kind, name.c_str(), descriptor.c_str());
            (void)__real_fclose(out);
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

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {

std::FILE* __wrap_fopen(const char* path, const char* mode)
{
    if (fails("open", path)) {
        errno = EACCES;
        return nullptr;
    }
    std::FILE* file = __real_fopen(path, mode);
    if (file != nullptr) {
        tracked.push_back({file, path});
    }
    return file;
}

// The stream moves to a higher descriptor when fopen gave it one of the
// standard three: the new stream is the newest file's, and the old one,
// closed next, no longer counts.
std::FILE* __wrap_fdopen(int fd, const char* mode)
{
    std::FILE* file = __real_fdopen(fd, mode);
    if (file != nullptr && !tracked.empty()) {
        tracked.back().file = file;
    }
    return file;
}

int __wrap_fseek(std::FILE* file, long offset, int whence)
{
    const Tracked* t = find(file);
    // A failed seek leaves the position where it was.
    if (t != nullptr && fails("seek", t->name, file)) {
        errno = EIO;
        return -1;
    }
    return __real_fseek(file, offset, whence);
}

size_t __wrap_fread(void* buffer, size_t size, size_t count, std::FILE* file)
{
    const Tracked* t = find(file);
    // A failed read delivers nothing.
    if (t != nullptr && fails("read", t->name, file)) {
        errno = EIO;
        return 0;
    }
    return __real_fread(buffer, size, count, file);
}

size_t __wrap_fwrite(const void* buffer, size_t size, size_t count, std::FILE* file)
{
    const Tracked* t = find(file);
    // A failed write gets half of its bytes out, as a disk that fills up does.
    if (t != nullptr && fails("write", t->name, file)) {
        errno = ENOSPC;
        return __real_fwrite(buffer, 1, size * count / 2, file) / (size == 0 ? 1 : size);
    }
    return __real_fwrite(buffer, size, count, file);
}

int __wrap_fclose(std::FILE* file)
{
    const Tracked* t = find(file);
    const bool injected = t != nullptr && fails("close", t->name, file);
    if (t != nullptr) {
        std::erase_if(tracked, [file](const Tracked& entry) { return entry.file == file; });
    }
    const int closed = __real_fclose(file);
    return injected ? EOF : closed;
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
