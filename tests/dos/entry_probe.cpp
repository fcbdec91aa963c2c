// PROBE.COM: prints what a program finds at its entry where DOS promises
// nothing. A test tool, for the DOS machines only; its start-up is its own,
// and records the registers before any of its code changes one.
//
// One line each, values in hex:
//   FLAGS ffff             FLAGS (the direction flag is bit 10, 0400h)
//   EAX eeeeeeee ... ESP   the eight 32-bit general registers
//   CS ssss ... SS         the segment registers
//   END oooo               the offset where its image ends
//   FIRST bb bb ...        the 16 bytes from there
//   DIFFER nnnn OF llll    how many of the llll bytes from there up to
//                          LAST differ from the first of them
// It ends with status 0.

#include <stddef.h>
#include <stdint.h>

#include "platform/dos/int21.hpp"

// The memory scanned ends below the stack, which DOS puts at the top of the
// segment and the probe's own calls use.
inline constexpr uint16_t LAST = 0xF000;

extern "C" {
// EAX, EBX, ECX, EDX, ESI, EDI, EBP, ESP; then FLAGS; then CS, DS, ES, SS.
__attribute__((used)) uint32_t entry_registers[8];
__attribute__((used)) uint16_t entry_flags;
__attribute__((used)) uint16_t entry_segments[4];
// The end of the image, .bss included, as the linker script names it.
extern const uint8_t __bss_end[];  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

// DOS enters with DS on the program's segment, so the stores need no
// override; pushfw and popw touch only SP, whatever ESP's upper half holds.
asm(R"(
    .section .startup, "ax"
    .globl _start
_start:
    movl    %eax, entry_registers
    movl    %ebx, entry_registers+4
    movl    %ecx, entry_registers+8
    movl    %edx, entry_registers+12
    movl    %esi, entry_registers+16
    movl    %edi, entry_registers+20
    movl    %ebp, entry_registers+24
    movl    %esp, entry_registers+28
    pushfw
    popw    entry_flags
    movw    %cs, entry_segments
    movw    %ds, entry_segments+2
    movw    %es, entry_segments+4
    movw    %ss, entry_segments+6
    movzwl  %sp, %esp
    cld
    calll   main
    movb    $0x4c, %ah
    int     $0x21
)");

namespace {

struct Line {
    char text[64];
    uint16_t length;

    void put(char c) { text[length++] = c; }
    void put(const char* word)
    {
        while (*word != '\0') {
            put(*word++);
        }
    }
    void put_hex(uint32_t value, int digits)
    {
        put(' ');
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
            put("0123456789ABCDEF"[(value >> shift) & 0xF]);
        }
    }
    void end()
    {
        put('\r');
        put('\n');
        dos::Registers regs{0x4000, 1, length, dos::offset_of(text)};
        dos::int21(regs);
        length = 0;
    }
};

}  // namespace

int main()
{
    Line line{{}, 0};
    line.put("FLAGS");
    line.put_hex(entry_flags, 4);
    line.end();
    const char* const registers[] = {"EAX", "EBX", "ECX", "EDX", "ESI", "EDI", "EBP", "ESP"};
    for (int i = 0; i < 8; ++i) {
        line.put(registers[i]);
        line.put_hex(entry_registers[i], 8);
        line.end();
    }
    const char* const segments[] = {"CS", "DS", "ES", "SS"};
    for (int i = 0; i < 4; ++i) {
        line.put(segments[i]);
        line.put_hex(entry_segments[i], 4);
        line.end();
    }

    const uint8_t* const end = __bss_end;
    const uint16_t first = dos::offset_of(end);
    line.put("END");
    line.put_hex(first, 4);
    line.end();
    line.put("FIRST");
    for (int i = 0; i < 16; ++i) {
        line.put_hex(end[i], 2);
    }
    line.end();
    uint16_t differ = 0;
    for (const uint8_t* byte = end; dos::offset_of(byte) != LAST; ++byte) {
        differ = static_cast<uint16_t>(differ + (*byte != end[0] ? 1 : 0));
    }
    line.put("DIFFER");
    line.put_hex(differ, 4);
    line.put(" OF");
    line.put_hex(static_cast<uint16_t>(LAST - first), 4);
    line.end();
    return 0;
}
