# The Linux build for another machine, with Debian's cross compiler for it,
# its tests run under qemu-user. The including file names the machine:
# SKOR_CROSS_TRIPLET (the GNU triplet Debian's compiler and libraries go
# by) and SKOR_CROSS_QEMU (qemu-user's name for the processor).
#
# The emulator is always started by name, never left to binfmt_misc, which
# a machine may lack: ctest starts the test programs through it
# (CMAKE_CROSSCOMPILING_EMULATOR), and the tests start the programs they
# check through it too (tests/support/run_program.hpp).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${SKOR_CROSS_TRIPLET}-g++)

# The target's headers and libraries only; the build's own programs are the
# host's.
set(CMAKE_FIND_ROOT_PATH /usr/${SKOR_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(SKOR_QEMU_USER ${SKOR_CROSS_QEMU} REQUIRED)
# -L: the target's loader and C library, where Debian's cross packages put them.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SKOR_QEMU_USER} -L /usr/${SKOR_CROSS_TRIPLET})
