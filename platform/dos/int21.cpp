#include "platform/dos/int21.hpp"

namespace dos {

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
