#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

struct Outcome {
    Bytes out;
    Bytes err;
    int status = -1;  // exit status; -1 when the program did not exit normally
};

/// `text` with each '\n' turned into a DOS line end.
Bytes crlf(const Bytes& text);

/// Runs `program` with `args` in `dir`, with `input` as its standard input,
/// and waits for it; after `seconds` it is killed and has no exit status.
Outcome run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                    const Bytes& input = {}, const std::vector<std::string>& args = {}, unsigned seconds = 60);

/// The 24 bytes of a record as they stand in "top.dat".
Bytes record_bytes(const std::string& name, std::uint32_t score);

/// The ten records that every run writes before anything else.
Bytes seeded_table();

/// The listing of `seeded_table()`.
Bytes seeded_listing();

}  // namespace skor_test
