#pragma once

// dosbox as a DOS machine.

#include <filesystem>
#include <optional>

#include "dos/dos_machine.hpp"

namespace skor_test {

/// dosbox, with the tree mounted as drive C:, as a 386 (a newer instruction
/// faults instead of running). Its DOS is built in and its drive is a host
/// folder: it never runs out of space, and nothing needs bringing back. With
/// `floppy`, that image is its floppy drive as well, A:, written in place.
/// Its screen cannot be read.
class Dosbox : public DosMachine {
public:
    explicit Dosbox(std::optional<std::filesystem::path> floppy = {}) : floppy_(std::move(floppy)) {}
    std::string name() const override { return "dosbox"; }
    Needs needs() const override { return {"dosbox"}; }
    std::string drive() const override { return "C:"; }
    std::string floppy_drive() const override { return floppy_ ? "A:" : ""; }

private:
    Ending start(const std::filesystem::path& tree) const override;

    std::optional<std::filesystem::path> floppy_;
};

}  // namespace skor_test
