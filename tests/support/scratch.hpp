#pragma once

// Scratch folders for the tests, and whole files read and written as bytes.

#include <filesystem>
#include <optional>
#include <string>

namespace skor_test {

using Bytes = std::string;

void write_file(const std::filesystem::path& path, const Bytes& bytes);

/// The file's bytes, or nothing when there is no such file.
std::optional<Bytes> read_file(const std::filesystem::path& path);

/// A fresh, empty folder under the system's temporary directory, removed
/// again when the object goes away.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const Bytes& bytes) const { write_file(path_ / name, bytes); }
    std::optional<Bytes> read(const std::string& name) const { return read_file(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace skor_test
