// The whole program, run as a user runs it: in a fresh folder, comparing the
// console output, the exit status and both files byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace {

using skor_test::Bytes;
using skor_test::seeded_listing;
using skor_test::seeded_table;

enum class Kind { Missing, File, Directory, DevFull };

struct Setup {
    Kind kind = Kind::Missing;
    Bytes bytes;
};

Setup missing() { return {Kind::Missing, {}}; }
Setup file(Bytes bytes) { return {Kind::File, std::move(bytes)}; }
Setup folder() { return {Kind::Directory, {}}; }
Setup dev_full() { return {Kind::DevFull, {}}; }

const Bytes settings8 = "AYAR1234";
const Bytes settings8_after = Bytes("AYAR12") + Bytes(2, '\0');
const Bytes tail = "beyond the table, not ours\n";
const Bytes old_table = [] {
    Bytes table;
    for (int slot = 0; slot < 10; ++slot) {
        table += skor_test::record_bytes("eski" + std::to_string(slot), 777u * slot);
    }
    return table;
}();
const Bytes zero_listing = [] {
    Bytes listing;
    for (int slot = 0; slot < 10; ++slot) {
        listing += " 0\n";
    }
    return listing;
}();

struct RunCase {
    const char* name;
    Setup table;
    Setup settings;
    std::vector<std::string> args;
    Bytes out;
    int status;
    // What each file holds afterwards; nullopt: it must not exist. Only
    // checked for files the case set up as plain files or left missing.
    std::optional<Bytes> table_after;
    std::optional<Bytes> settings_after;
};

const RunCase cases[] = {
    {"NoScoreFile", missing(), file(settings8), {}, "dosya acilmadi\n", 1, std::nullopt, settings8},
    {"NoFiles", missing(), missing(), {}, "dosya acilmadi\n", 1, std::nullopt, std::nullopt},
    {"ScoreFileIsFolder", folder(), file(settings8), {}, "dosya acilmadi\n", 1, std::nullopt, settings8},
    {"EmptyScoreFile", file(""), file(settings8), {}, seeded_listing() + "0\n", 0, seeded_table(),
     settings8_after},
    {"OldTableReplaced", file(old_table), file(settings8), {}, seeded_listing() + "0\n", 0, seeded_table(),
     settings8_after},
    {"ShortScoreFileGrows", file("abc"), file(settings8), {}, seeded_listing() + "0\n", 0, seeded_table(),
     settings8_after},
    {"BytesBeyondTableKept", file(old_table + tail), file(settings8), {}, seeded_listing() + "0\n", 0,
     seeded_table() + tail, settings8_after},
    {"ArgumentsIgnored", file(""), file(settings8), {"-h", "12345"}, seeded_listing() + "0\n", 0,
     seeded_table(), settings8_after},
    {"NoSettingsFile", file(""), missing(), {}, seeded_listing(), 1, seeded_table(), std::nullopt},
    {"SettingsFileIsFolder", file(""), folder(), {}, seeded_listing(), 1, seeded_table(), std::nullopt},
    {"EmptySettingsFileGrows", file(""), file(""), {}, seeded_listing() + "0\n", 0, seeded_table(),
     Bytes(8, '\0')},
    {"LongSettingsFile", file(""), file("0123456789abcdef"), {}, seeded_listing() + "0\n", 0, seeded_table(),
     Bytes("012345") + Bytes(2, '\0') + "89abcdef"},
    // /dev/full takes the writes into the stream's buffer and refuses them
    // when they are flushed; reads give zeros.
    {"ScoreWritesFail", dev_full(), file(settings8), {}, zero_listing + "0\n", 255, std::nullopt,
     settings8_after},
    {"SettingsWriteFails", file(""), dev_full(), {}, seeded_listing() + "0\n", 255, seeded_table(),
     std::nullopt},
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Run : public testing::TestWithParam<RunCase> {};

void set_up(const skor_test::ScratchDir& dir, const std::string& name, const Setup& setup)
{
    switch (setup.kind) {
    case Kind::Missing:
        break;
    case Kind::File:
        dir.write(name, setup.bytes);
        break;
    case Kind::Directory:
        std::filesystem::create_directory(dir.path() / name);
        break;
    case Kind::DevFull:
        std::filesystem::create_symlink("/dev/full", dir.path() / name);
        break;
    }
}

void expect_file(const skor_test::ScratchDir& dir, const std::string& name, const Setup& setup,
                 const std::optional<Bytes>& after)
{
    if (setup.kind == Kind::Directory) {
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / name)) << name;
        return;
    }
    if (setup.kind == Kind::DevFull) {
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / name)) << name;
        return;
    }
    EXPECT_EQ(dir.read(name), after) << name;
}

TEST_P(Run, OutputStatusAndFiles)
{
    const RunCase& c = GetParam();
    skor_test::ScratchDir dir;
    set_up(dir, "top.dat", c.table);
    set_up(dir, "ayar.opt", c.settings);

    const auto outcome = skor_test::run_program(SKOR_PROGRAM, dir.path(), {}, c.args);

    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, c.status);
    expect_file(dir, "top.dat", c.table, c.table_after);
    expect_file(dir, "ayar.opt", c.settings, c.settings_after);
    // Nothing else is created in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, (c.table.kind != Kind::Missing) + (c.settings.kind != Kind::Missing));
}

INSTANTIATE_TEST_SUITE_P(Cases, Run, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(Run, SettingsFileShorterThanWordGrowsToEightBytes)
{
    skor_test::ScratchDir dir;
    dir.write("top.dat", "");
    dir.write("ayar.opt", "xyz");
    const auto outcome = skor_test::run_program(SKOR_PROGRAM, dir.path());
    EXPECT_EQ(outcome.status, 0);
    const auto settings = dir.read("ayar.opt");
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->size(), 8u);
    // What fills bytes 3 to 5 is the file system's business.
    EXPECT_EQ(settings->substr(0, 3), "xyz");
    EXPECT_EQ(settings->substr(6), Bytes(2, '\0'));
}

}  // namespace
