// FAULT.COM: runs a DOS program with one of its file calls failed on
// purpose, and logs the calls it makes. A test tool, for the DOS machines
// only; the program under test is the real one, over the real DOS file
// stream.
//
//   FAULT <fn> <n> <log> <program>
//
// <fn> is a DOS function in hex (3D open, 3E close, 3F read, 40 write, 42
// seek), followed by C to fail the call with carry set and an error code,
// or S (writes only) to answer it with carry clear and no bytes written, as
// DOS answers a write to a full disk. The <n>-th such call on a file (any
// open; any other call whose handle is not one of the five standard ones)
// fails; with n = 0 none does. Every other call goes on to DOS.
//
// <log> gets one line "F <fn>" for each file call, in order, then one line
// "C <fn> <count>" for each INT 21h function the program called, console
// included. FAULT ends with the program's exit status.
//
// FAULT is a careless parent too, as a 386 menu program or a shell built
// with a 32-bit compiler may be: it starts the program with the direction
// flag set, the upper halves of the 32-bit registers (ESP's among them)
// dirty and the memory the program receives filled with leftovers
// (careless_parent.hpp says with what). A program that counts on DOS for
// any of these fails under FAULT, with n = 0 as with any other.

#include <stddef.h>
#include <stdint.h>

#include "careless_parent.hpp"
#include "platform/dos/int21.hpp"
#include "platform/process.hpp"

inline constexpr uint16_t LOG_SIZE = 2048;

// Shared with the handler below, which finds them through CS.
extern "C" {
__attribute__((used)) uint16_t fault_counts[256];
__attribute__((used)) uint8_t fault_log[LOG_SIZE];
extern const uint16_t fault_log_capacity;
__attribute__((used)) uint16_t fault_log_length;
__attribute__((used)) uint8_t fault_function;
__attribute__((used)) uint16_t fault_ordinal;
__attribute__((used)) uint16_t fault_seen;
__attribute__((used)) uint8_t fault_short;
__attribute__((used)) uint32_t fault_old_vector;
__attribute__((used)) uint32_t fault_saved_esp;
__attribute__((used)) uint32_t fault_saved_ebp;
void fault_handler();
}
// The declaration above gives it the external name the handler uses.
__attribute__((used)) const uint16_t fault_log_capacity = LOG_SIZE;

// The INT 21h handler. It runs on the caller's stack with the caller's DS,
// so it reaches its own data through CS and touches no register it does not
// put back, unless it answers the call itself.
asm(R"(
    .section .text.fault_handler, "ax"
    .code16
    .globl  fault_handler
fault_handler:
    pushw   %ds
    pushw   %bx
    pushw   %cs
    popw    %ds
    movzbw  %ah, %bx
    shlw    $1, %bx
    incw    fault_counts(%bx)
    popw    %bx
    cmpb    $0x3d, %ah
    je      1f
    cmpb    $0x3e, %ah
    jb      9f
    cmpb    $0x40, %ah
    jbe     2f
    cmpb    $0x42, %ah
    jne     9f
2:  cmpw    $5, %bx
    jb      9f
1:  pushw   %si
    movw    fault_log_length, %si
    cmpw    fault_log_capacity, %si
    jae     3f
    movb    %ah, fault_log(%si)
    incw    fault_log_length
3:  cmpb    fault_function, %ah
    jne     4f
    incw    fault_seen
    movw    fault_seen, %si
    cmpw    fault_ordinal, %si
    jne     4f
    popw    %si
    popw    %ds
    cmpb    $0, %cs:fault_short
    jne     5f
    movw    $5, %ax
    sti
    stc
    lretw   $2
5:  xorw    %ax, %ax
    sti
    clc
    lretw   $2
4:  popw    %si
9:  popw    %ds
    ljmpw   *%cs:fault_old_vector
    .code16gcc
)");

namespace {

uint16_t code_segment()
{
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

void set_vector(uint32_t vector)
{
    asm volatile("pushw %%ds\n\tmovw %%cx, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "a"(0x2521), "c"(static_cast<uint16_t>(vector >> 16)), "d"(static_cast<uint16_t>(vector))
                 : "memory");
}

uint32_t get_vector()
{
    uint16_t segment;
    uint16_t offset;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %%cx\n\tpopw %%es"
                 : "=c"(segment), "=b"(offset)
                 : "a"(0x3521)
                 : "memory");
    return static_cast<uint32_t>(segment) << 16 | offset;
}

struct ExecBlock {
    uint16_t environment;
    uint16_t tail_offset, tail_segment;
    uint16_t fcb1_offset, fcb1_segment;
    uint16_t fcb2_offset, fcb2_segment;
};

// EXEC (4B00h), started carelessly: the direction flag set and the upper
// halves dirty. It may come back with any register changed, the stack
// included, so the stack and frame are kept in memory and put back first,
// each in full, and every other general register is declared changed.
// The direction flag comes back as it went in, and is cleared again.
bool exec(const char* program, const ExecBlock& block)
{
    const auto upper = [](int i) { return static_cast<uint32_t>(CARELESS_UPPER_HALVES[i]) << 16; };
    bool failed;
    uint32_t eax = upper(0) | 0x4B00;
    uint32_t ebx = upper(1) | dos::offset_of(&block);
    uint32_t ecx = upper(2);
    uint32_t edx = upper(3) | dos::offset_of(program);
    uint32_t esi = upper(4);
    uint32_t edi = upper(5);
    asm volatile(
        "movl %%esp, %%cs:fault_saved_esp\n\t"
        "movl %%ebp, %%cs:fault_saved_ebp\n\t"
        "rorl $16, %%ebp\n\t"
        "movw %[ebp_upper], %%bp\n\t"
        "rorl $16, %%ebp\n\t"
        "orl %[esp_upper], %%esp\n\t"
        "std\n\t"
        "int $0x21\n\t"
        "cli\n\t"
        "movw %%cs, %%si\n\t"
        "movw %%si, %%ss\n\t"
        "movl %%cs:fault_saved_esp, %%esp\n\t"
        "sti\n\t"
        "cld\n\t"
        "movw %%si, %%ds\n\t"
        "movw %%si, %%es\n\t"
        "movl %%cs:fault_saved_ebp, %%ebp"
        : "=@ccc"(failed), "+a"(eax), "+b"(ebx), "+c"(ecx), "+d"(edx), "+S"(esi), "+D"(edi)
        : [ebp_upper] "i"(CARELESS_UPPER_HALVES[6]), [esp_upper] "i"(upper(7))
        : "memory", "cc");
    return !failed;
}

// Fills the largest free block with LEFTOVER and frees it again, so that
// the next program DOS loads finds it there, after its image. Only the
// block itself is written: its memory control block, the paragraph before
// it, is DOS's.
void leave_leftovers()
{
    dos::Registers largest{0x4800, 0xFFFF, 0, 0};
    dos::int21(largest);  // refused, with the largest block's size in BX
    dos::Registers allocate{0x4800, largest.bx, 0, 0};
    if (!dos::int21(allocate)) {
        return;
    }
    const uint16_t block = allocate.ax;
    uint16_t segment = block;
    for (uint16_t left = largest.bx; left != 0;) {
        const uint16_t paragraphs = left < 0x1000 ? left : 0x1000;
        uint16_t words = static_cast<uint16_t>(paragraphs * 8);
        uint16_t offset = 0;
        asm volatile("pushw %%es\n\tmovw %[segment], %%es\n\trep stosw\n\tpopw %%es"
                     : "+c"(words), "+D"(offset)
                     : [segment] "r"(segment), "a"(static_cast<uint16_t>(LEFTOVER * 0x101))
                     : "memory");
        segment = static_cast<uint16_t>(segment + paragraphs);
        left = static_cast<uint16_t>(left - paragraphs);
    }
    uint16_t ax = 0x4900;
    asm volatile("pushw %%es\n\tmovw %[block], %%es\n\tint $0x21\n\tpopw %%es"
                 : "+a"(ax)
                 : [block] "r"(block)
                 : "memory", "cc");
}

// The next blank-separated word of the command tail, zero-terminated in
// place. A word may end the tail: dosbox leaves no blank where it took a
// redirection off, so the last word's zero goes over the CR after the tail.
char* next_word(char*& cursor, const char* end)
{
    while (cursor < end && (*cursor == ' ' || *cursor == '\t')) {
        ++cursor;
    }
    char* word = cursor;
    while (cursor < end && *cursor != ' ' && *cursor != '\t' && *cursor != '\r') {
        ++cursor;
    }
    const bool more = cursor < end;
    *cursor = '\0';
    if (more) {
        ++cursor;
    }
    return word;
}

unsigned hex_digit(char c)
{
    return c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

char hex_char(unsigned value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

struct Log {
    uint16_t handle;
    char line[16];
    size_t length;

    void put(char c) { line[length++] = c; }
    void put_hex(uint8_t value)
    {
        put(hex_char(value >> 4u));
        put(hex_char(value));
    }
    void put_decimal(uint16_t value)
    {
        char digits[5];
        size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count != 0) {
            put(digits[--count]);
        }
    }
    void end_line()
    {
        put('\r');
        put('\n');
        dos::Registers regs{0x4000, handle, static_cast<uint16_t>(length), dos::offset_of(line)};
        dos::int21(regs);
        length = 0;
    }
};

// The command line, FAULT <fn> <n> <log> <program>: the fault goes into the
// handler's variables; returns the log's name and the program's.
struct Arguments {
    const char* log_name;
    const char* program;
};

Arguments read_arguments()
{
    // The command tail: its length at 80h of the PSP, its text after it.
    auto* tail = reinterpret_cast<char*>(0x81);
    const char* end = tail + *reinterpret_cast<const uint8_t*>(0x80);
    char* cursor = tail;
    const char* function = next_word(cursor, end);
    const char* ordinal = next_word(cursor, end);
    const char* log_name = next_word(cursor, end);
    const char* program = next_word(cursor, end);

    fault_function = static_cast<uint8_t>(hex_digit(function[0]) << 4u | hex_digit(function[1]));
    fault_short = (function[2] | 0x20) == 's' ? 1 : 0;
    for (const char* digit = ordinal; *digit >= '0' && *digit <= '9'; ++digit) {
        fault_ordinal = static_cast<uint16_t>(fault_ordinal * 10 + (*digit - '0'));
    }
    return {log_name, program};
}

// Runs `program` with the handler on INT 21h; returns its exit status.
// Ends FAULT with 250 when there is no memory for it, 251 when it does not
// start.
uint8_t run_with_handler(const char* program)
{
    // A .COM owns all free memory; keep its own 64 KB and leave the rest
    // for the program.
    dos::Registers resize{0x4A00, 0x1000, 0, 0};
    if (!dos::int21(resize)) {
        platform::exit_process(250);
    }

    static const char empty_tail[] = {0, '\r'};
    const uint16_t segment = code_segment();
    ExecBlock block{0, dos::offset_of(empty_tail), segment, 0x5C, segment, 0x6C, segment};

    leave_leftovers();
    fault_old_vector = get_vector();
    set_vector(static_cast<uint32_t>(segment) << 16 | dos::offset_of(reinterpret_cast<const void*>(&fault_handler)));
    const bool started = exec(program, block);
    set_vector(fault_old_vector);
    if (!started) {
        platform::exit_process(251);
    }
    dos::Registers child{0x4D00, 0, 0, 0};
    dos::int21(child);
    return static_cast<uint8_t>(child.ax & 0xFF);
}

// Writes what the handler saw into a new file `name`: the file calls in
// order, then the count of every function called.
void write_log(const char* name)
{
    dos::Registers create{0x3C00, 0, 0, dos::offset_of(name)};
    if (!dos::int21(create)) {
        return;
    }
    Log log{create.ax, {}, 0};
    for (uint16_t i = 0; i < fault_log_length; ++i) {
        log.put('F');
        log.put(' ');
        log.put_hex(fault_log[i]);
        log.end_line();
    }
    for (unsigned fn = 0; fn < 256; ++fn) {
        if (fault_counts[fn] != 0) {
            log.put('C');
            log.put(' ');
            log.put_hex(static_cast<uint8_t>(fn));
            log.put(' ');
            log.put_decimal(fault_counts[fn]);
            log.end_line();
        }
    }
    dos::Registers close{0x3E00, log.handle, 0, 0};
    dos::int21(close);
}

}  // namespace

int main()
{
    const Arguments arguments = read_arguments();
    const uint8_t status = run_with_handler(arguments.program);
    write_log(arguments.log_name);
    platform::exit_process(status);
}
