/*
 * Keeps the rows that say how the program must treat top.dat and ayar.opt in different states, and
 * the two steps that apply a row. set_up builds the row's files in a folder, the caller runs the
 * program there, and expect_files then compares what is left. The kind in each Setup steers both
 * steps, so a new kind needs a case in both switches. The folder must be empty before set_up,
 * since the last check counts its entries.
 */
#include "support/run_cases.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "support/same_bytes.hpp"

namespace skor_test {

namespace {

Setup missing() { return {Kind::Missing, {}}; }
Setup file(Bytes bytes) { return {Kind::File, std::move(bytes)}; }
Setup read_only(Bytes bytes) { return {Kind::ReadOnly, std::move(bytes)}; }
Setup folder() { return {Kind::Directory, {}}; }
Setup dev_full() { return {Kind::DevFull, {}}; }
Setup fifo() { return {Kind::Fifo, {}}; }

// `after` counts only for the kinds in the last group. For a folder, a link or a pipe just the
// type of the entry is checked, which is why the rows give nullopt there.
void expect_file(const std::filesystem::path& dir, const std::string& name, const Setup& setup,
                 const std::optional<Bytes>& after)
{
    switch (setup.kind) {
    case Kind::Directory:
        EXPECT_TRUE(std::filesystem::is_directory(dir / name)) << name;
        break;
    // is_symlink looks at the link itself, so this fails if the run put a plain file in its place.
    case Kind::DevFull:
        EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
        break;
    case Kind::Fifo:
        EXPECT_TRUE(std::filesystem::is_fifo(dir / name)) << name;
        break;
    // read_file gives nullopt for an absent file, so a Missing row with nullopt passes only while
    // no plain file has appeared under that name.
    case Kind::Missing:
    case Kind::File:
    case Kind::ReadOnly:
        EXPECT_TRUE(same_bytes(read_file(dir / name), after)) << name;
        break;
    }
}

void set_up_file(const std::filesystem::path& dir, const std::string& name, const Setup& setup)
{
    switch (setup.kind) {
    case Kind::Missing:
        break;
    case Kind::File:
        write_file(dir / name, setup.bytes);
        break;
    // The bytes go in before the mode drops to 0444. The other way round, an ordinary user's
    // write_file could not open the file, and it reports no error.
    case Kind::ReadOnly:
        write_file(dir / name, setup.bytes);
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
        break;
    case Kind::Directory:
        std::filesystem::create_directory(dir / name);
        break;
    case Kind::DevFull:
        std::filesystem::create_symlink("/dev/full", dir / name);
        break;
    // mkfifo only makes the entry and does not wait for a reader or writer, so the set-up cannot
    // hang here.
    case Kind::Fifo:
        if (mkfifo((dir / name).c_str(), 0600) != 0) {
            throw std::runtime_error("mkfifo failed");
        }
        break;
    }
}

}  // namespace

const std::vector<RunCase>& run_cases()
{
    // Built on the first call and then kept, so references to the rows stay good between calls.
    // The rows also fix the order of the work: with no score file the settings stay as they were
    // (status 1, SETTINGS), while with no settings file the listing is still printed and the table
    // still written (status 1, seeded_table()).
    static const std::vector<RunCase> cases = [] {
        const Bytes full_run = seeded_run_output();
        return std::vector<RunCase>{
            {"NoScoreFile", missing(), file(SETTINGS), {}, NOT_OPENED, 1, std::nullopt, SETTINGS},
            {"NoFiles", missing(), missing(), {}, NOT_OPENED, 1, std::nullopt, std::nullopt},
            {"ScoreFileIsFolder", folder(), file(SETTINGS), {}, NOT_OPENED, 1, std::nullopt, SETTINGS},
            {"EmptyScoreFile", file(""), file(SETTINGS), {}, full_run, 0, seeded_table(), SETTINGS_AFTER},
            {"OldTableReplaced", file(old_table()), file(SETTINGS), {}, full_run, 0, seeded_table(),
             SETTINGS_AFTER},
            {"ShortScoreFileGrows", file("abc"), file(SETTINGS), {}, full_run, 0, seeded_table(), SETTINGS_AFTER},
            {"BytesBeyondTableKept", file(old_table() + TAIL), file(SETTINGS), {}, full_run, 0,
             seeded_table() + TAIL, SETTINGS_AFTER},
            {"ArgumentsIgnored", file(""), file(SETTINGS), {"/h", "12345"}, full_run, 0, seeded_table(),
             SETTINGS_AFTER},
            {"NoSettingsFile", file(""), missing(), {}, seeded_listing(), 1, seeded_table(), std::nullopt},
            {"SettingsFileIsFolder", file(""), folder(), {}, seeded_listing(), 1, seeded_table(), std::nullopt},
            // Files the user may not write: one that cannot be opened for
            // writing is one that cannot be opened.
            {"ReadOnlyScoreFile", read_only(old_table()), file(SETTINGS), {}, NOT_OPENED, 1, old_table(), SETTINGS},
            {"ReadOnlySettingsFile", file(""), read_only(SETTINGS), {}, seeded_listing(), 1, seeded_table(),
             SETTINGS},
            {"EmptySettingsFileGrows", file(""), file(""), {}, full_run, 0, seeded_table(), Bytes(8, '\0')},
            {"LongSettingsFile", file(""), file(LONG_SETTINGS), {}, full_run, 0, seeded_table(),
             LONG_SETTINGS_AFTER},
            // /dev/full takes the writes into the stream's buffer and refuses
            // them when they are flushed; reads give zeros.
            {"ScoreWritesFail", dev_full(), file(SETTINGS), {}, zero_listing() + SETTINGS_ECHO, 255, std::nullopt,
             SETTINGS_AFTER},
            {"SettingsWriteFails", file(""), dev_full(), {}, full_run, 255, seeded_table(), std::nullopt},
            // A stream that cannot seek: after the first failure nothing more is
            // read or written (a read would wait on the pipe for ever).
            {"ScoreFileCannotSeek", fifo(), file(SETTINGS), {}, zero_listing() + SETTINGS_ECHO, 255, std::nullopt,
             SETTINGS_AFTER},
            {"SettingsFileCannotSeek", file(""), fifo(), {}, full_run, 255, seeded_table(), std::nullopt},
        };
    }();
    return cases;
}

void set_up(const std::filesystem::path& dir, const RunCase& c)
{
    set_up_file(dir, "top.dat", c.table);
    set_up_file(dir, "ayar.opt", c.settings);
}

void expect_files(const std::filesystem::path& dir, const RunCase& c)
{
    expect_file(dir, "top.dat", c.table, c.table_after);
    expect_file(dir, "ayar.opt", c.settings, c.settings_after);
    // The iterator does not go into subfolders and leaves out dot and dot-dot, so each name counts
    // once. Each comparison adds 0 or 1: NoFiles expects 0 entries, NoScoreFile 0 + 1 = 1, and
    // EmptyScoreFile 2.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++entries;
    }
    EXPECT_EQ(entries, (c.table.kind != Kind::Missing) + (c.settings.kind != Kind::Missing))
        << "the run created a file of its own";
}

}  // namespace skor_test
