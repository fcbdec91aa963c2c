// libFuzzer target for placing a score and reading the entrant's name, on
// the real host platform: a real "top.dat" in a scratch folder and standard
// input read from the fuzzer's bytes.
//
// Input: 4 bytes of candidate (little-endian), 240 bytes of table, and the
// rest as standard input. The table is made valid first (each name gets its
// zero in its last byte, the records are put in rank order), as seeding and
// placing always leave it. Checked afterwards: the table is still ranked,
// every name field holds its zero, a candidate that beats an entry is in
// the table under the first word of the input (and the table is otherwise
// untouched when it beats none), and nothing from byte 240 on
// has changed.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "score_table/score_table.hpp"

namespace {

constexpr size_t TABLE_SIZE = RECORD_SIZE * SLOT_COUNT;
const std::string tail = "sixteen bytes!!\n";

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

bool is_space(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The word that "%19s" would take from `input`.
std::string first_word(const std::string& input)
{
    size_t start = 0;
    while (start < input.size() && is_space(static_cast<unsigned char>(input[start]))) {
        ++start;
    }
    size_t end = start;
    while (end < input.size() && end - start < NAME_SIZE - 1 && !is_space(static_cast<unsigned char>(input[end]))) {
        ++end;
    }
    return input.substr(start, end - start);
}

std::string read_all(const char* name)
{
    std::string bytes;
    if (std::FILE* file = std::fopen(name, "rb")) {
        char chunk[512];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.append(chunk, got);
        }
        check(std::fclose(file) == 0);
    }
    return bytes;
}

void write_all(const char* name, const std::string& bytes)
{
    std::FILE* file = std::fopen(name, "wb");
    check(file != nullptr);
    check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    // cppcheck (2.17) takes the closing call's own argument for a use after it.
    // cppcheck-suppress deallocuse
    check(std::fclose(file) == 0);
}

char work_folder[] = "/tmp/skor-fuzz-XXXXXX";

void remove_work_folder()
{
    (void)unlink("top.dat");
    (void)unlink("input");
    (void)rmdir(work_folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Work in a folder of our own (corpus folders must then be given as
    // absolute paths), and keep the listing off the terminal.
    check(mkdtemp(work_folder) != nullptr);
    check(chdir(work_folder) == 0);
    check(std::atexit(remove_work_folder) == 0);
    check(std::freopen("/dev/null", "w", stdout) != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 + TABLE_SIZE) {
        return 0;
    }
    uint32_t candidate;
    std::memcpy(&candidate, data, 4);

    std::array<ScoreRecord, SLOT_COUNT> table;
    std::memcpy(table.data(), data + 4, TABLE_SIZE);
    for (ScoreRecord& record : table) {
        record.name[NAME_SIZE - 1] = '\0';
    }
    std::stable_sort(table.begin(), table.end(),
                     [](const ScoreRecord& a, const ScoreRecord& b) { return a.score > b.score; });

    const std::string input(reinterpret_cast<const char*>(data + 4 + TABLE_SIZE), size - 4 - TABLE_SIZE);
    write_all("top.dat", std::string(reinterpret_cast<const char*>(table.data()), TABLE_SIZE) + tail);
    write_all("input", input);
    check(std::freopen("input", "rb", stdin) != nullptr);

    platform::FileStream* stream = platform::open_existing("top.dat");
    check(stream != nullptr);
    place_score(*stream, candidate);
    list_table(*stream);
    check(platform::close(*stream));

    const std::string after = read_all("top.dat");
    check(after.size() == TABLE_SIZE + tail.size());
    check(after.compare(TABLE_SIZE, std::string::npos, tail) == 0);

    std::array<ScoreRecord, SLOT_COUNT> placed;
    std::memcpy(placed.data(), after.data(), TABLE_SIZE);
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        check(std::memchr(placed[slot].name, '\0', NAME_SIZE) != nullptr);
        if (slot > 0) {
            check(placed[slot].score <= placed[slot - 1].score);
        }
    }
    if (candidate > table[SLOT_COUNT - 1].score) {
        // The word goes in byte for byte (a zero byte in it included), and
        // the rest of the field is zeros.
        char field[NAME_SIZE] = {};
        const std::string name = first_word(input);
        std::memcpy(field, name.data(), name.size());
        check(std::any_of(placed.begin(), placed.end(), [&](const ScoreRecord& record) {
            return record.score == candidate && std::memcmp(record.name, field, NAME_SIZE) == 0;
        }));
    } else {
        check(std::memcmp(placed.data(), table.data(), TABLE_SIZE) == 0);
    }
    return 0;
}
