# Real-mode DOS for a 386 or later, with the host's own g++: 32-bit code run
# in 16-bit mode (-m16), no C library, linked into a flat .COM.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(SKOR_PLATFORM dos CACHE STRING "platform/ folder the build links" FORCE)
set(SKOR_DOS_TOOLCHAIN ON)

set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -Oz -ffreestanding -nostdlib -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector \
-fno-asynchronous-unwind-tables -fno-threadsafe-statics -mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections \
-fomit-frame-pointer -fcall-used-ebx -fcall-used-esi -fcall-used-edi")
# main is called only from the start-up's assembly, which link-time
# optimisation cannot see: keep it explicitly.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections -Wl,--nmagic -Wl,--build-id=none -Wl,--no-warn-rwx-segments -Wl,--undefined=main")
# Whole-program optimisation is what brings the .COM within its budget.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
# -Oz is set above whatever the build type; CMake would append its own -Os
# or -O2 after it, so its per-type flags are cached empty before it can.
foreach(type RELEASE MINSIZEREL RELWITHDEBINFO DEBUG)
    set(CMAKE_CXX_FLAGS_${type} "" CACHE STRING "")
endforeach()
