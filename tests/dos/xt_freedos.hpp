#pragma once

// FreeDOS on MAME's 8088 and V20 PCs as a DOS machine.

#include <string>

#include "dos/dos_machine.hpp"
#include "dos/xt_machines.hpp"

namespace skor_test {

/// FreeDOS from the boot floppy on one of MAME's XT machines, with the free
/// XT BIOS and font
/// of the ROM folder the build names. MAME has one floppy drive here, so the
/// tree goes onto A: beside FreeDOS and comes back from it. The plugin
/// presses Enter at the BIOS's "press a key" stop (there is no keyboard) and
/// ends MAME when the batch's end shows on the screen; a run that never
/// gets there ends after a number of emulated seconds, with its screen.
class XtFreeDos : public DosMachine {
public:
    explicit XtFreeDos(const XtMachine& machine) : machine_(machine) {}
    std::string name() const override { return std::string("FreeDOS on MAME's ") + machine_.system; }
    Needs needs() const override { return {"mame", "mtools", "freedos_floppy", "xt_rom"}; }
    std::string drive() const override { return "A:"; }

private:
    Ending start(const std::filesystem::path& tree) const override;

    const XtMachine& machine_;
};

}  // namespace skor_test
