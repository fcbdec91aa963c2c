#pragma once

// MS-DOS 4.00 under qemu as a DOS machine: another real DOS kernel, and a
// shell of another lineage than FreeDOS's FreeCOM.

#include <utility>

#include "dos/freedos_qemu.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

/// MS-DOS 4.00 from the boot floppy the build was pointed at, on the same
/// machine and drives as FreeDOS. Its COMMAND.COM, not FreeCOM, runs the
/// batch, and expands %NAME% in a batch file only, never at its prompt.
/// Like FreeCOM it makes an IF line's redirection even when the condition
/// is false, and `ECHO x >F` writes the blank before `>` into F: RUN.BAT
/// and STATUS.BAT (dos/dos_batch.hpp) hold neither.
class MsDos : public QemuDos {
public:
    explicit MsDos(FreeDosDisks disks = FreeDosDisks::data_floppy(), Operator operate = {},
                   int seconds = EMULATOR_TIMEOUT)
        : QemuDos({"MS-DOS 4.00", "msdos_floppy", config::MSDOS_IMAGE}, std::move(disks), std::move(operate),
                  seconds)
    {
    }
};

}  // namespace skor_test
