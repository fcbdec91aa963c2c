// The floppy image users take away, run as they would run it: SKOR.COM
// started from the image itself, under dosbox (imgmount) and on FreeDOS
// (as drive B:), must leave the seeded table in the image's TOP.DAT.

#include <gtest/gtest.h>

#include "support/dos_machine.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// The image's file `name`, read with mtools.
std::optional<Bytes> image_file(const fs::path& image, const std::string& name)
{
    const fs::path out = image.parent_path() / ("out-" + name);
    const Outcome o = run_program("/usr/bin/env", image.parent_path(), {},
                                  {"MTOOLS_SKIP_CHECK=1", MCOPY, "-n", "-i", image.string(), "::/" + name, out.string()});
    if (o.status != 0) {
        return std::nullopt;
    }
    return read_file(out);
}

void expect_run_from_floppy(const DosMachine& machine, const fs::path& image, const std::string& drive)
{
    const fs::path tree = image.parent_path() / "drive";
    fs::create_directories(tree / "RES");
    DosBatch batch(machine);
    batch.add_line(drive);
    batch.add("PKG", "SKOR.COM <NUL", false, "\\");
    write_file(tree / "RUN.BAT", batch.text());

    ASSERT_EQ(machine.run(tree), "");
    ASSERT_TRUE(dos_batch_finished(tree));
    const DosResult result = dos_result(tree, "PKG");
    EXPECT_EQ(result.out, crlf(seeded_listing() + "0\n"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(image_file(image, "TOP.DAT"), seeded_table());
    EXPECT_EQ(image_file(image, "AYAR.OPT"), Bytes(8, '\0'));
}

class PackageFloppy : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_regular_file(DOS_PACKAGE_IMAGE)) << DOS_PACKAGE_IMAGE;
        fs::copy_file(DOS_PACKAGE_IMAGE, image_);
        ASSERT_EQ(image_file(image_, "TOP.DAT"), "") << "the image comes with an empty table";
        ASSERT_TRUE(image_file(image_, "LICENSE.TXT")) << "and with the licence";
    }

    ScratchDir dir_;
    fs::path image_ = dir_.path() / "SKOR.IMG";
};

TEST_F(PackageFloppy, RunsUnderDosbox)
{
    expect_run_from_floppy(Dosbox(image_), image_, "A:");
}

TEST_F(PackageFloppy, RunsOnFreeDos)
{
    SKOR_NEED_FREEDOS();
    expect_run_from_floppy(FreeDos::with_floppy(image_), image_, "B:");
}

}  // namespace
