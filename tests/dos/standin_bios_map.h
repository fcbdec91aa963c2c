/* The stand-in BIOS's memory map: what it and the host side that drives it
   (tests/dos/cpu_cores.cpp, through its MAME script) agree on, all in
   segment 0. Plain #defines, for the assembler's preprocessor and for C++. */
#ifndef SKOR_STANDIN_BIOS_MAP_H
#define SKOR_STANDIN_BIOS_MAP_H

#define STANDIN_READY 0x500        /* word: READY_WORD once waiting for the program */
#define STANDIN_GO 0x502           /* word: GO_WORD once the program is in place */
#define STANDIN_STATE 0x504        /* byte: 0 running, 1 ended through DOS, 2 interrupt */
#define STANDIN_STATUS 0x505       /* byte: the exit status */
#define STANDIN_VECTOR 0x506       /* byte: the interrupt that ended the run */
#define STANDIN_FAULT_IP 0x508     /* word: where it came from */
#define STANDIN_FAULT_CS 0x50A     /* word */
#define STANDIN_OUT_LENGTH 0x50C   /* word: bytes in OUT */
#define STANDIN_CALL_COUNT 0x50E   /* word: bytes in CALLS */
#define STANDIN_CALLS 0x510        /* AH of each refused call, up to CALL_MAX */
#define STANDIN_CALL_MAX 0xF0
#define STANDIN_OUT 0x600          /* the program's output, up to OUT_MAX bytes */
#define STANDIN_OUT_MAX 0x400
#define STANDIN_RESULTS_SIZE (STANDIN_OUT + STANDIN_OUT_MAX - STANDIN_READY)

#define STANDIN_READY_WORD 0x5952  /* "RY" */
#define STANDIN_GO_WORD 0x4F47     /* "GO" */

/* Where the program goes: PROGRAM_SEG:0100h, as DOS loads a .COM. */
#define STANDIN_PROGRAM_SEG 0x1000

#endif
