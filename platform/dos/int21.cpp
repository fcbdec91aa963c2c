#include "platform/dos/int21.hpp"

namespace dos {

// The asm's outputs write `regs`, which cppcheck does not read.
// cppcheck-suppress constParameterReference
bool int21(Registers& regs)
{
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx)
                 :
                 : "memory");
    return !failed;
}

}  // namespace dos
