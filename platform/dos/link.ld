/* A .COM: one flat image that DOS loads at offset 0x100 of its segment and
   enters at its first byte. The link makes an ELF file, so that unused
   sections are dropped (ld does not collect them for a binary output), and
   the build copies its bytes out into the .COM. .bss is not in the file;
   the start-up clears it. */
OUTPUT_FORMAT(elf32-i386)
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
