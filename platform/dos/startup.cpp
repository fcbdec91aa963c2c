// The first bytes of the .COM. DOS enters here at offset 0x100 with CS, DS,
// ES and SS all on the program's segment and SP near its top; it does not
// clear .bss or promise anything of the upper half of ESP, which the 32-bit
// code gcc emits for real mode uses for every stack access.
//
// Everything else is built for a 386, and an older CPU runs its code as
// something else (on an 8088 the operand-size prefix 66h is a jump), so the
// start-up first tells the CPU by its FLAGS register, in 8086 code. After
// popf of 7000h the high nibble of FLAGS reads back
//   Fh on an 8086, 8088, V20, V30 or 80186 (bits 12-15 are stuck at one),
//   0h on an 80286 (real mode cannot set bits 12-14),
//   anything else with bit 15 clear on a 386 or later.
// The and leaves OF clear, so jle jumps on exactly the first two: zero, or
// the sign bit set. The gas directives matter: under g++'s -m16 every push
// and popf would silently become its 32-bit form, and .code16 alone would
// still take 186 and 386 instructions; .arch i8086 refuses them.

asm(R"(
    .section .startup, "ax"
    .globl _start
_start:
    .code16
    .arch i8086
    pushf
    movw    $0x7000, %ax
    pushw   %ax
    popf
    pushf
    popw    %ax
    popf
    andb    $0xf0, %ah
    jle     .Lneeds_386
    .arch i386
    .code16gcc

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

    // The message goes to standard output, as all the program's texts do,
    // and status 1 is the one for a run that could not do its work.
    .code16
    .arch i8086
.Lneeds_386:
    movw    $.Lneeds_386_text, %dx
    movb    $0x09, %ah
    int     $0x21
    movw    $0x4c01, %ax
    int     $0x21
.Lneeds_386_text:
    .ascii  "en az 386 islemci gerekli\r\n$"
    .arch i386
    .code16gcc
)");
