/*
 * Builds the expected file contents and printed output as byte strings, with tables made of joined
 * `record_bytes` results and the seeded listing drawn from the same scores as the seeded table.
 */
#include "support/fixtures.hpp"

namespace skor_test {

Bytes record_bytes(const std::string& name, std::uint32_t score)
{
    Bytes record(24, '\0');
    // Swaps equal lengths, so the record stays 24 bytes; a name over 20 would run into the score.
    record.replace(0, name.size(), name);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 1000 is stored as E8 03 00 00.
        record[20 + i] = static_cast<char>((score >> (8 * i)) & 0xFF);
    }
    return record;
}

Bytes seeded_table()
{
    Bytes table;
    for (const std::uint32_t score : SEEDED_SCORES) {
        table += record_bytes("", score);
    }
    return table;
}

Bytes seeded_listing()
{
    Bytes listing;
    for (const std::uint32_t score : SEEDED_SCORES) {
        listing += " " + std::to_string(score) + "\n";
    }
    return listing;
}

Bytes seeded_run_output()
{
    return seeded_listing() + SETTINGS_ECHO;
}

Bytes zero_listing(int lines)
{
    Bytes listing;
    for (int i = 0; i < lines; ++i) {
        listing += " 0\n";
    }
    return listing;
}

Bytes old_table()
{
    Bytes table;
    for (unsigned slot = 0; slot < 10; ++slot) {
        // Slot 0 gets 5000, slot 9 gets 500.
        table += record_bytes("eski" + std::to_string(slot), 500 * (10 - slot));
    }
    return table;
}

void make_case_folder(const std::filesystem::path& folder, const Bytes& table, const Bytes& settings)
{
    std::filesystem::create_directory(folder);
    write_file(folder / "top.dat", table);
    write_file(folder / "ayar.opt", settings);
}

}  // namespace skor_test
