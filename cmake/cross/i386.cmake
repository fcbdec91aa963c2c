# 32-bit x86: long and size_t are 32 bits.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SKOR_CROSS_TRIPLET i686-linux-gnu)
set(SKOR_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
