#pragma once

// DOSBox-X as a DOS machine.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos_machine.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

/// DOSBox-X, started as a user starts it (its default settings, no window),
/// as a 386 with the normal core like dosbox. Its DOS is built in. On a
/// host folder the tree is drive C:; on a full floppy it is a 1.44 MB FAT
/// image made with mtools, filled to 0 bytes free and mounted with
/// `imgmount` as A:, with the results on C:, a host folder of their own,
/// and the image is read back byte for byte afterwards. Its screen cannot
/// be read.
class DosboxX : public DosMachine {
public:
    enum class Layout : std::uint8_t { HostFolder, FullFloppy };

    explicit DosboxX(Layout layout = Layout::HostFolder) : layout_(layout) {}
    std::string name() const override { return layout_ == Layout::FullFloppy ? "DOSBox-X (full disk)" : "DOSBox-X"; }
    // mtools makes the full floppy and reads it back.
    Needs needs() const override { return {"dosbox_x", "mtools"}; }
    std::string drive() const override { return layout_ == Layout::FullFloppy ? "A:" : "C:"; }
    std::string results() const override { return std::string("C:\\") + RESULTS_FOLDER; }

private:
    Ending start(const std::filesystem::path& tree) const override;

    Layout layout_;
};

/// `rows` where DOSBox-X's suite is declared: where this release has a
/// package for it, or the build found it. Elsewhere its tests are not made
/// either: `rows` comes back empty.
template <typename Row>
std::vector<Row> where_dosbox_x(const std::vector<Row>& rows)
{
    return config::DOSBOX_X_SUITE ? rows : std::vector<Row>{};
}

}  // namespace skor_test
