# Real-mode DOS for a 386 or later, with the host's own g++: 32-bit code run
# in 16-bit mode (-m16), no C library, linked into a flat .COM.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(SKOR_PLATFORM dos CACHE STRING "platform/ folder the build links" FORCE)

set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -Os -ffreestanding -nostdlib -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector \
-fno-asynchronous-unwind-tables -fno-threadsafe-statics -mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections")
# main is called only from the start-up's assembly, which link-time
# optimisation cannot see: keep it explicitly.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections -Wl,--nmagic -Wl,--undefined=main")
# Whole-program optimisation is what brings the .COM within its budget.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
# -Os is the build type here; keep CMake's own optimisation flags out of it.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO_INIT "")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "")
