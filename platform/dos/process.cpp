#include "platform/process.hpp"

namespace platform {

void exit_process(int status)
{
    // 4Ch ends the program with AL as its exit code (ERRORLEVEL).
    asm volatile("int $0x21" : : "a"(static_cast<unsigned>(0x4C00 | (status & 0xFF))));
    __builtin_unreachable();
}

}  // namespace platform
