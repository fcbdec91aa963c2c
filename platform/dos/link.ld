/* A .COM: one flat image that DOS loads at offset 0x100 of its segment and
   enters at its first byte. .bss is not in the file; the start-up clears it. */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)
EXTERN(_start)

SECTIONS
{
    . = 0x100;
    .text   : { *(.startup) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data   : { *(.data .data.*) }
    __bss_start = .;
    .bss    : { *(.bss .bss.*) *(COMMON) }
    __bss_end = .;
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}
