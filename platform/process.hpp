#pragma once

namespace platform {

/// Ends the process with `status`. Standard output is flushed first.
[[noreturn]] void exit_process(int status);

}  // namespace platform
