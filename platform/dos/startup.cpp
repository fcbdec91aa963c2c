// The first bytes of the .COM. DOS enters here at offset 0x100 with CS, DS,
// ES and SS all on the program's segment and SP near its top; it does not
// clear .bss or promise anything of the upper half of ESP, which the 32-bit
// code gcc emits for real mode uses for every stack access.

asm(R"(
    .section .startup, "ax"
    .globl _start
_start:
    movzwl  %sp, %esp
    cld
    movw    $__bss_start, %di
    movw    $__bss_end, %cx
    subw    %di, %cx
    xorb    %al, %al
    rep stosb
    calll   main
    movb    $0x4c, %ah
    int     $0x21
)");
