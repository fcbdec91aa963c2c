#include "support/fixtures.hpp"

namespace skor_test {

Bytes record_bytes(const std::string& name, std::uint32_t score)
{
    Bytes record(24, '\0');
    record.replace(0, name.size(), name);
    for (int i = 0; i < 4; ++i) {
        record[20 + i] = static_cast<char>((score >> (8 * i)) & 0xFF);
    }
    return record;
}

Bytes seeded_table()
{
    Bytes table;
    for (std::uint32_t score = 10000; score >= 1000; score -= 1000) {
        table += record_bytes("", score);
    }
    return table;
}

Bytes seeded_listing()
{
    Bytes listing;
    for (int score = 10000; score >= 1000; score -= 1000) {
        listing += " " + std::to_string(score) + "\n";
    }
    return listing;
}

Bytes zero_listing(int lines)
{
    Bytes listing;
    for (int i = 0; i < lines; ++i) {
        listing += " 0\n";
    }
    return listing;
}

}  // namespace skor_test
