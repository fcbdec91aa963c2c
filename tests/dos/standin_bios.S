// A stand-in BIOS for MAME's bare PC machines: 8 KB of 8086 code that takes
// the place of the machine's ROM, so that a .COM program's own start-up runs
// on the real 8088, V20, 80286, i386 and i486 cores with no DOS around it.
//
// It masks every interrupt, points all 256 vectors at handlers of its own,
// says "ready" in low memory and waits there until the host side (a Lua
// plugin) has copied the program to STANDIN_PROGRAM_SEG:0100h and said
// "go". Then it enters the program as DOS would and serves a minimal INT 21h: output to
// standard output (AH=02h, 09h, and 40h on handle 1) goes to a log in RAM,
// AH=4Ch and INT 20h end the run, and every other call is recorded and
// refused (carry set, AX=5). Any other interrupt (a CPU fault above all)
// ends the run with its vector and the CS:IP it came from.
//
// What the host side reads back is in standin_bios_map.h.
#include "standin_bios_map.h"
    STUB_SIZE    = 5

    .code16
    .arch i8086
    .text
    .globl start
start:
    cli
    movb    $0xff, %al
    outb    %al, $0x21          // the first interrupt controller: all masked
    outb    %al, $0xa1          // the second one of an AT
    xorw    %ax, %ax
    movw    %ax, %ds
    movw    %ax, %es
    movw    %ax, %ss
    movw    $0x7c00, %sp
    cld
    movw    $STANDIN_READY, %di
    movw    $STANDIN_RESULTS_SIZE, %cx
    rep stosb

    // Vector n points at stub n, all in this ROM's segment.
    xorw    %di, %di
    movw    $stubs, %ax
    movw    $256, %cx
1:  stosw
    movw    %ax, %bx
    movw    %cs, %ax
    stosw
    movw    %bx, %ax
    addw    $STUB_SIZE, %ax
    loop    1b
    movw    $int20, 0x20 * 4
    movw    $int21, 0x21 * 4

    movw    $STANDIN_READY_WORD, STANDIN_READY
2:  cmpw    $STANDIN_GO_WORD, STANDIN_GO
    jne     2b

    // A program segment prefix with what a .COM may look at: INT 20h at its
    // start, the top of memory, an empty command tail.
    movw    $STANDIN_PROGRAM_SEG, %ax
    movw    %ax, %es
    movw    $0x20cd, %es:0
    movw    $0xa000, %es:2
    movw    $0x0d00, %es:0x80
    // Entered as DOS enters a .COM: every segment register on the program,
    // a zero word on top of the stack (a near return lands on INT 20h),
    // IP=100h, interrupts on.
    movw    %ax, %ss
    xorw    %sp, %sp
    xorw    %bx, %bx
    pushw   %bx
    movw    $0x0202, %bx
    pushw   %bx
    pushw   %ax
    movw    $0x100, %bx
    pushw   %bx
    movw    %ax, %ds
    xorw    %ax, %ax
    xorw    %bx, %bx
    xorw    %cx, %cx
    xorw    %dx, %dx
    xorw    %si, %si
    xorw    %di, %di
    xorw    %bp, %bp
    iret

// Stub n: AL = n, then the common handler. Fixed size, so the vector setup
// above can count them off.
stubs:
    vector = 0
    .rept 256
    .byte   0xb0, vector        // movb $vector, %al
    .byte   0xe9                // jmp unexpected (near)
    .word   unexpected - (. + 2)
    vector = vector + 1
    .endr

unexpected:
    xorw    %bx, %bx
    movw    %bx, %ds
    movb    %al, STANDIN_VECTOR
    movw    %sp, %bp
    movw    0(%bp), %ax
    movw    %ax, STANDIN_FAULT_IP
    movw    2(%bp), %ax
    movw    %ax, STANDIN_FAULT_CS
    movb    $2, STANDIN_STATE
    jmp     halt

int20:
    xorb    %al, %al
    // fall through: status 0
end_run:
    xorw    %bx, %bx
    movw    %bx, %ds
    movb    %al, STANDIN_STATUS
    movb    $1, STANDIN_STATE
halt:
    cli
    hlt
    jmp     halt

int21:
    cmpb    $0x4c, %ah
    je      end_run
    cmpb    $0x02, %ah
    je      put_char
    cmpb    $0x09, %ah
    je      put_string
    cmpb    $0x40, %ah
    jne     refuse
    cmpw    $1, %bx
    je      write_out
refuse:
    pushw   %es
    pushw   %di
    xorw    %di, %di
    movw    %di, %es
    movw    %es:STANDIN_CALL_COUNT, %di
    cmpw    $STANDIN_CALL_MAX, %di
    jae     1f
    movb    %ah, %es:STANDIN_CALLS(%di)
    incw    %es:STANDIN_CALL_COUNT
1:  popw    %di
    popw    %es
    movw    $5, %ax
    stc
    lret    $2                  // keeps the carry: FLAGS is not popped

put_char:
    movb    %dl, %al
    call    log_byte
    iret

put_string:
    pushw   %si
    movw    %dx, %si
1:  movb    (%si), %al
    incw    %si
    cmpb    $'$', %al
    je      2f
    call    log_byte
    jmp     1b
2:  popw    %si
    iret

write_out:
    pushw   %si
    pushw   %cx
    movw    %dx, %si
    jcxz    2f
1:  movb    (%si), %al
    incw    %si
    call    log_byte
    loop    1b
2:  popw    %cx
    popw    %si
    movw    %cx, %ax
    clc
    lret    $2

// Appends AL to OUT; every register is kept.
log_byte:
    pushw   %es
    pushw   %di
    xorw    %di, %di
    movw    %di, %es
    movw    %es:STANDIN_OUT_LENGTH, %di
    cmpw    $STANDIN_OUT_MAX, %di
    jae     1f
    movb    %al, %es:STANDIN_OUT(%di)
    incw    %es:STANDIN_OUT_LENGTH
1:  popw    %di
    popw    %es
    ret

// Every core starts at F000:FFF0, the last 16 bytes of this ROM.
    .org    0x1ff0, 0xff
    ljmp    $0xf000, $start
    .org    0x2000, 0xff
