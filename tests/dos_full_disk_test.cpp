// SKOR.COM on a FreeDOS floppy with no free space left. A write that needs a
// new cluster comes back short there, which the run reports with status 255
// while still going to its end; a write inside clusters the file already has
// goes through.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos/dosbox_x.hpp"
#include "dos/freedos_qemu.hpp"
#include "dos/msdos_qemu.hpp"
#include "dos/needs.hpp"
#include "support/dos_text.hpp"
#include "support/fixtures.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

struct FullDiskCase {
    const char* name;
    Bytes table;
    Bytes settings;
    Bytes out;  // with '\n' line ends
    int status;
    Bytes table_after;
    Bytes settings_after;
    // The listing goes to a new file on the full disk rather than to the
    // results drive: its first byte needs a cluster, so none of it is
    // written.
    bool listing_on_full_disk = false;
    // No ayar.opt at all (settings and settings_after unused).
    bool no_settings_file = false;
};

const std::vector<FullDiskCase>& full_disk_cases()
{
    static const std::vector<FullDiskCase> cases = [] {
        // 240 bytes, like the seeded table, so a run's writes need no cluster.
        const Bytes old = old_table();
        return std::vector<FullDiskCase>{
            // The seed's first write needs the table's first cluster: it
            // writes nothing, and the stream does no more I/O.
            {"TableCannotGrow", "", SETTINGS, zero_listing() + SETTINGS_ECHO, 255, "", SETTINGS_AFTER},
            // 240 bytes fit in the one cluster a short table already has.
            {"TableGrowsInsideItsCluster", "abc", SETTINGS, seeded_run_output(), 0, seeded_table(),
             SETTINGS_AFTER},
            {"OldTableReplacedInPlace", old, SETTINGS, seeded_run_output(), 0, seeded_table(),
             SETTINGS_AFTER},
            // The settings word of an empty file needs a cluster too.
            {"SettingsCannotGrow", old, "", seeded_run_output(), 255, seeded_table(), ""},
            // Both files have their clusters; only the output is lost.
            {"ListingLost", old, SETTINGS, "", 255, seeded_table(), SETTINGS_AFTER, true},
            // Both failures at once: the settings file's failed open
            // decides the status.
            {"NoSettingsFileAndTableCannotGrow", "", "", zero_listing(), 1, "", "", false, true},
        };
    }();
    return cases;
}

const FreeDos full_disk(FreeDosDisks::full_data_floppy());
const MsDos msdos_full_disk(FreeDosDisks::full_data_floppy());
const DosboxX dosbox_x_full_disk(DosboxX::Layout::FullFloppy);

// Each case in a folder of its own, D and its row's index.
void lay_out_full_disk_cases(const fs::path& tree, DosBatch& batch)
{
    for (size_t i = 0; i < full_disk_cases().size(); ++i) {
        const FullDiskCase& c = full_disk_cases()[i];
        const std::string id = case_id('D', i);
        make_case_folder(tree / id, c.table, c.settings);
        if (c.no_settings_file) {
            fs::remove(tree / id / "ayar.opt");
        }
        if (c.listing_on_full_disk) {
            batch.add(id, "\\SKOR.COM <NUL >LIST.TXT", CaseOutput::Screen);
        } else {
            batch.add(id, "\\SKOR.COM <NUL");
        }
    }
}

const BatchRun full_disk_run(full_disk, lay_out_full_disk_cases);
const BatchRun msdos_full_disk_run(msdos_full_disk, lay_out_full_disk_cases);
const BatchRun dosbox_x_full_disk_run(dosbox_x_full_disk, lay_out_full_disk_cases);

class FullDisk : public DosRowTest {};

TEST_P(FullDisk, ShortWritesAreReported)
{
    const FullDiskCase& c = full_disk_cases()[GetParam().index];
    const BatchRun& dos = *GetParam().run;
    ASSERT_EQ(dos.failure(), "");
    const std::string id = GetParam().id('D');
    const DosResult result = dos.result(id);

    EXPECT_EQ(result.out, crlf(c.out));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(read_file(dos.tree() / id / "top.dat"), c.table_after);
    if (c.no_settings_file) {
        EXPECT_FALSE(fs::exists(dos.tree() / id / "ayar.opt"));
    } else {
        EXPECT_EQ(read_file(dos.tree() / id / "ayar.opt"), c.settings_after);
    }
    if (c.listing_on_full_disk) {
        EXPECT_EQ(read_file(dos.tree() / id / "LIST.TXT"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(FreeDos, FullDisk, testing::ValuesIn(dos_rows(full_disk_run, full_disk_cases())),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(MsDos, FullDisk, testing::ValuesIn(dos_rows(msdos_full_disk_run, full_disk_cases())),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(DosboxX, FullDisk,
                         testing::ValuesIn(where_dosbox_x(dos_rows(dosbox_x_full_disk_run, full_disk_cases()))),
                         testing::PrintToStringParamName());

}  // namespace
