# IBM Z: big-endian, 64-bit.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SKOR_CROSS_TRIPLET s390x-linux-gnu)
set(SKOR_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
