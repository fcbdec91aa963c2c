// SKOR.COM on a FreeDOS floppy with no free space left. A write that needs a
// new cluster comes back short there, which the run reports with status 255
// while still going to its end; a write inside clusters the file already has
// goes through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dos_machine.hpp"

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
};

const std::vector<FullDiskCase>& full_disk_cases()
{
    static const std::vector<FullDiskCase> cases = [] {
        Bytes zero_listing;
        for (int slot = 0; slot < 10; ++slot) {
            zero_listing += " 0\n";
        }
        const Bytes old_table = seeded_table().substr(24) + record_bytes("eski", 500);
        const Bytes settings_after = Bytes("AYAR12") + Bytes(2, '\0');
        return std::vector<FullDiskCase>{
            // The seed's first write needs the table's first cluster: it
            // writes nothing, and the stream does no more I/O.
            {"TableCannotGrow", "", "AYAR1234", zero_listing + "0\n", 255, "", settings_after},
            // 240 bytes fit in the one cluster a short table already has.
            {"TableGrowsInsideItsCluster", "abc", "AYAR1234", seeded_listing() + "0\n", 0, seeded_table(),
             settings_after},
            {"OldTableReplacedInPlace", old_table, "AYAR1234", seeded_listing() + "0\n", 0, seeded_table(),
             settings_after},
            // The settings word of an empty file needs a cluster too.
            {"SettingsCannotGrow", old_table, "", seeded_listing() + "0\n", 255, seeded_table(), ""},
            // Both files have their clusters; only the output is lost.
            {"ListingLost", old_table, "AYAR1234", "", 255, seeded_table(), settings_after, true},
        };
    }();
    return cases;
}

std::string case_id(size_t index) { return "D" + std::to_string(index); }

class FullDiskSession {
public:
    static const FullDiskSession& get()
    {
        static const FullDiskSession session;
        return session;
    }
    fs::path tree() const { return root_.path() / "drive"; }
    const std::string& failure() const { return failure_; }

private:
    FullDiskSession()
    {
        const FreeDos machine(true);
        lay_out_programs(tree());
        DosBatch batch(machine);
        for (size_t i = 0; i < full_disk_cases().size(); ++i) {
            const FullDiskCase& c = full_disk_cases()[i];
            fs::create_directory(tree() / case_id(i));
            write_file(tree() / case_id(i) / "top.dat", c.table);
            write_file(tree() / case_id(i) / "ayar.opt", c.settings);
            if (c.listing_on_full_disk) {
                batch.add(case_id(i), "\\SKOR.COM <NUL >LIST.TXT", true);
            } else {
                batch.add(case_id(i), "\\SKOR.COM <NUL");
            }
        }
        failure_ = run_batch(machine, tree(), batch);
    }

    ScratchDir root_;
    std::string failure_;
};

class FullDisk : public testing::TestWithParam<size_t> {};

TEST_P(FullDisk, ShortWritesAreReported)
{
    SKOR_NEED_FREEDOS();
    const FullDiskCase& c = full_disk_cases()[GetParam()];
    const FullDiskSession& dos = FullDiskSession::get();
    ASSERT_EQ(dos.failure(), "");
    const std::string id = case_id(GetParam());
    const DosResult result = dos_result(dos.tree(), id);

    EXPECT_EQ(result.out, crlf(c.out));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(read_file(dos.tree() / id / "top.dat"), c.table_after);
    EXPECT_EQ(read_file(dos.tree() / id / "ayar.opt"), c.settings_after);
    if (c.listing_on_full_disk) {
        EXPECT_EQ(read_file(dos.tree() / id / "LIST.TXT"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(FreeDos, FullDisk, testing::Range<size_t>(0, full_disk_cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(full_disk_cases()[info.param].name);
                         });

}  // namespace
