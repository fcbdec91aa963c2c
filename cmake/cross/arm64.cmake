# 64-bit ARM: char is unsigned.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SKOR_CROSS_TRIPLET aarch64-linux-gnu)
set(SKOR_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
