# The DOS programs, built with the dos preset into the test build's dos/, and
# the suites that run them on DOS machines: dosbox, FreeDOS and MS-DOS 4.00
# under qemu, FreeDOS on MAME's 8088 and V20 PCs, and MAME's bare CPU cores.
# Each suite is one ctest entry, one process of skor_dos_tests, so that each
# machine starts once for its cases.

include(ExternalProject)
# Under make, the inner build is make too, started as $(MAKE) so that it
# shares the outer build's jobs (cmake --build in between would cut it off
# from make's jobserver, and make says so).
if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(dos_build_command $(MAKE) all dos_package)
else()
    set(dos_build_command ${CMAKE_COMMAND} --build <BINARY_DIR> --target all dos_package)
endif()
ExternalProject_Add(skor_dos
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/dos
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> --preset dos -G ${CMAKE_GENERATOR}
    BUILD_COMMAND ${dos_build_command}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
)

# --- What a suite may need: the programs of dos/needs.txt, and the test
# data from outside the project below. Each row of the table is looked for
# under its name (a cache variable, empty where nothing was found), and
# handed to the test program with this release's package.
cmake_host_system_information(RESULT debian_release QUERY DISTRIB_VERSION_ID)
set(needs_table ${CMAKE_CURRENT_SOURCE_DIR}/dos/needs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${needs_table})
file(STRINGS ${needs_table} need_lines REGEX "^[^#]")
# The first line names the columns: the need, its kind, name and looks_for,
# then a package column for each release.
list(POP_FRONT need_lines release_columns)
string(REGEX REPLACE "[ \t]+" ";" release_columns "${release_columns}")
list(SUBLIST release_columns 4 -1 release_columns)
set(SKOR_PROGRAMS "")
set(SKOR_PROGRAM_NEEDS "")
foreach(line IN LISTS need_lines)
    string(REGEX REPLACE "[ \t]+" ";" row "${line}")
    list(POP_FRONT row need kind name looks_for)
    cmake_path(GET looks_for FILENAME file)
    cmake_path(GET looks_for PARENT_PATH folder)
    if(kind STREQUAL "folder")
        find_path(${name} ${file} PATHS ${folder})
        set(what "no ${file} in ${folder}")
    elseif(folder)
        find_program(${name} ${file} PATHS ${folder})
        set(what "no ${file} on PATH or in ${folder}")
    else()
        find_program(${name} ${file})
        set(what "no ${file} on PATH")
    endif()
    set(found "${${name}}")
    if(NOT found)
        set(found "")
    endif()
    # Where it comes from: this release's package, else the others'.
    set(here "")
    set(elsewhere "")
    foreach(column package IN ZIP_LISTS release_columns row)
        if(NOT column MATCHES "^debian([0-9]+)$" OR package STREQUAL "-" OR package STREQUAL "")
            continue()
        elseif(CMAKE_MATCH_1 STREQUAL debian_release)
            set(here "${package}")
        else()
            list(APPEND elsewhere "Debian ${CMAKE_MATCH_1}'s ${package}")
        endif()
    endforeach()
    set(package_here_${need} "${here}")
    list(JOIN elsewhere ", " source)
    if(here)
        set(source "Debian's ${here}; bash tools/check installs it")
    elseif(debian_release)
        set(source "no package in Debian ${debian_release}; ${source}")
    endif()
    string(APPEND SKOR_PROGRAMS "inline constexpr const char* ${name} = \"${found}\";\n")
    string(APPEND SKOR_PROGRAM_NEEDS "    {\"${need}\", ${name}, \"${what}\", \"${source}\"},\n")
endforeach()

# Test data from outside the project. Its path: the cache variable `name`,
# else the environment variable of that name, else `default`; a relative
# path counts from the project's root.
function(test_data_path out name default)
    if(${name})
        set(path "${${name}}")
    elseif(DEFINED ENV{${name}})
        set(path "$ENV{${name}}")
    else()
        set(path "${default}")
    endif()
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" NORMALIZE)
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Other bytes than the CI's may serve; the configure step says so once, and
# each test run on them says so in its report (dos/needs.hpp). STRICT: a
# strict run (SKOR_STRICT=1 when the tests run, which need not be the
# environment of this configure step) fails those tests instead.
function(note_other_bytes what file ci_sha256 suites)
    cmake_parse_arguments(PARSE_ARGV 4 arg STRICT "" "")
    if(EXISTS "${file}" AND NOT IS_DIRECTORY "${file}")
        file(SHA256 "${file}" sha256)
        if(NOT sha256 STREQUAL ci_sha256)
            if(arg_STRICT)
                set(verdict "the ${suites} tests run on it all the same, but fail under SKOR_STRICT=1")
            else()
                set(verdict "the ${suites} tests run on it all the same, under SKOR_STRICT=1 too")
            endif()
            message(NOTICE "${what} ${file} has SHA-256 ${sha256}, not the CI's ${ci_sha256}; ${verdict}")
        endif()
    endif()
endfunction()

# The boot floppy (need freedos_floppy). Any FreeDOS boot floppy whose
# AUTOEXEC.BAT may be replaced serves; the CI runs on the one below.
set(SKOR_FREEDOS_IMAGE "" CACHE FILEPATH
    "a FreeDOS boot floppy (720 KB or 1.44 MB) for the DOS tests; empty: \$SKOR_FREEDOS_IMAGE, or ../shared/freedos/freedos722.img beside the project")
set(freedos_ci_sha256 3bb19897b734d638a2f8c855bc1105648a97f88df8f498a1fee7e5d304272613)
test_data_path(freedos_image SKOR_FREEDOS_IMAGE "${PROJECT_SOURCE_DIR}/../shared/freedos/freedos722.img")
note_other_bytes("FreeDOS boot floppy" "${freedos_image}" ${freedos_ci_sha256} FreeDOS STRICT)

# The MS-DOS 4.00 boot floppy (need msdos_floppy): any whose AUTOEXEC.BAT
# may be replaced serves; the CI runs on the one below, built from the
# v4.0 sources of Microsoft's MS-DOS release.
set(SKOR_MSDOS_IMAGE "" CACHE FILEPATH
    "an MS-DOS 4.00 boot floppy (1.44 MB) for the DOS tests; empty: \$SKOR_MSDOS_IMAGE, or ../shared/msdos4/MSDOS4.IMG beside the project")
set(msdos_ci_sha256 6e4a434b46458749d48907d5d8cbfa13447980874f1e095f463aa80bb8e8d6ce)
test_data_path(msdos_image SKOR_MSDOS_IMAGE "${PROJECT_SOURCE_DIR}/../shared/msdos4/MSDOS4.IMG")
note_other_bytes("MS-DOS boot floppy" "${msdos_image}" ${msdos_ci_sha256} MS-DOS STRICT)

# FreeDOS's package installer (need fdinst): FDINST16, the light tool of
# FDNPKG16, which installs and removes SKOR.ZIP as the manuals' FDINST does.
set(SKOR_FDINST "" CACHE FILEPATH
    "FDINST16.EXE for the DOS tests of the package's install and removal; empty: \$SKOR_FDINST, or ../shared/fdinst/FDINST16.EXE beside the project")
set(fdinst_ci_sha256 c657d9dde69c6a2574f121d082c27c146071ec10e831707b9820359602bf8b22)
test_data_path(fdinst SKOR_FDINST "${PROJECT_SOURCE_DIR}/../shared/fdinst/FDINST16.EXE")
note_other_bytes("FDINST16" "${fdinst}" ${fdinst_ci_sha256} "FreeDOS install" STRICT)

# The XT BIOS (need xt_rom), GLaBIOS, for FreeDOS on the 8088 and V20 PCs;
# their CGA font is made from it unless the folder holds one. The files'
# names here are the ones the tests use.
set(SKOR_XT_BIOS glabios-0.2.6-8x.rom)
set(SKOR_XT_FONT cga-font.rom)
set(SKOR_XT_ROMS "" CACHE PATH
    "folder with ${SKOR_XT_BIOS} (and optionally ${SKOR_XT_FONT}) for the 8088 and V20 PCs; empty: \$SKOR_XT_ROMS, or ../shared/xt beside the project")
set(xt_bios_ci_sha256 c0befcd006ed3a78293900dc75ef290048219a25c83d78946c911556df344e3c)
test_data_path(xt_roms SKOR_XT_ROMS "${PROJECT_SOURCE_DIR}/../shared/xt")
note_other_bytes("XT ROM" "${xt_roms}/${SKOR_XT_BIOS}" ${xt_bios_ci_sha256} MAME)
set(xt_font_ci_sha256 bde55c2ad4304361ff34fd4fc7e214544ec1e9e0b171e76588bf7dbc3b74f364)
note_other_bytes("XT ROM" "${xt_roms}/${SKOR_XT_FONT}" ${xt_font_ci_sha256} MAME)

# The stand-in BIOS for the bare cores: 8086 code for the top 8 KB of
# segment F000h.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/standin_bios.bin
    COMMAND ${CMAKE_CXX_COMPILER} -m32 -c -x assembler-with-cpp ${CMAKE_CURRENT_SOURCE_DIR}/dos/standin_bios.S
            -o ${CMAKE_CURRENT_BINARY_DIR}/standin_bios.o
    COMMAND ${CMAKE_LINKER} -m elf_i386 -e start -Ttext=0xE000 --oformat binary
            -o ${CMAKE_CURRENT_BINARY_DIR}/standin_bios.bin ${CMAKE_CURRENT_BINARY_DIR}/standin_bios.o
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dos/standin_bios.S ${CMAKE_CURRENT_SOURCE_DIR}/dos/standin_bios_map.h
    VERBATIM
)
add_custom_target(standin_bios DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/standin_bios.bin)

add_executable(skor_dos_tests
    dos_suites_test.cpp
    dos_harness_test.cpp
    dos_test.cpp
    dos_full_disk_test.cpp
    dos_fault_test.cpp
    dos_keyboard_test.cpp
    dos_prompt_test.cpp
    dos_picture_test.cpp
    dos_package_test.cpp
    dos_manual_test.cpp
    dos_old_cpu_test.cpp
    dos/needs.cpp
    dos/mtools.cpp
    dos/fat_image.cpp
    dos/dos_batch.cpp
    dos/dos_machine.cpp
    dos/dosbox.cpp
    dos/dosbox_x.cpp
    dos/qemu_monitor.cpp
    dos/picture_file.cpp
    dos/freedos_qemu.cpp
    dos/dos_prompt.cpp
    dos/mame.cpp
    dos/xt_freedos.cpp
    dos/cpu_cores.cpp
    dos/suite_main.cpp
)
target_include_directories(skor_dos_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
# zlib inflates the PNG that the picture test reads back.
find_package(ZLIB REQUIRED)
target_link_libraries(skor_dos_tests PRIVATE skor_test_support GTest::gtest ZLIB::ZLIB)
# The exit status of a suite whose tests all skipped (dos/suite_main.cpp).
set(SKOR_SKIP_STATUS 77)
add_dependencies(skor_dos_tests skor_dos standin_bios)

# dos_suite(NAME FILTER <gtest filter> [LABELS <label>...]): one suite, a
# ctest entry that runs the tests its filter selects in one process of the
# test program, so that each machine starts once for its cases. Every suite
# is an emulator suite (which the sanitizer build leaves out); one on
# FreeDOS, MS-DOS or MAME is labelled freedos, msdos or mame too (which the
# quick check leaves out). What a suite's tests need, their machines say
# (dos/needs.hpp); the test program gets the table of the suites for the
# filter check (dos_suites_test.cpp).
set(SKOR_DOS_SUITES "")
function(dos_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "" "FILTER" "LABELS")
    set(SKOR_DOS_SUITES "${SKOR_DOS_SUITES}    {\"${name}\", \"${suite_FILTER}\"},\n" PARENT_SCOPE)
    set(labels emulator ${suite_LABELS})
    # Each suite reports its tests one by one, in a file named for it; a
    # test whose needs are not met is skipped, and the suite counts as
    # skipped only when all of its tests did.
    add_test(NAME ${name} COMMAND skor_dos_tests --gtest_filter=${suite_FILTER}
                                  --gtest_output=xml:${CMAKE_BINARY_DIR}/Testing/gtest/${name}.xml)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS "${labels}" SKIP_RETURN_CODE ${SKOR_SKIP_STATUS})
endfunction()

dos_suite(dosbox FILTER "Dosbox/*")
# FreeDOS and MS-DOS under qemu run the same rows, each machine's in suites
# named for it: the run and placing rows (DosGapLeftToDos is MS-DOS's
# alone), the full disk, a line typed at its prompt, the manual's lines for
# the prompt typed there, SKOR.IMG write-protected, and each fault
# scenario in a start of its own.
set(qemu_dos_suites freedos msdos)
set(qemu_dos_instances FreeDos MsDos)
foreach(suite instance IN ZIP_LISTS qemu_dos_suites qemu_dos_instances)
    set(rows DosRun DosGapLeftToDos DosPlace DosRefusedPlace DosStartingOut DosCarelessParent)
    list(TRANSFORM rows PREPEND "${instance}/")
    list(TRANSFORM rows APPEND ".*")
    list(JOIN rows ":" rows)
    dos_suite(${suite} FILTER "${rows}" LABELS ${suite})
    dos_suite(${suite}_full_disk FILTER "${instance}/FullDisk.*" LABELS ${suite})
    dos_suite(${suite}_prompt FILTER "Qemu/DosPrompt.*/${instance}" LABELS ${suite})
    dos_suite(${suite}_manual_prompt FILTER "Qemu/ManualPrompt.*/${instance}" LABELS ${suite})
    dos_suite(${suite}_write_protected FILTER "Qemu/WriteProtectedFloppy.*/${instance}" LABELS ${suite})
    foreach(scenario NoEntry EntryInTheMiddle EntryInLastSlot)
        dos_suite(${suite}_fault_${scenario} FILTER "${instance}/DosFault.*/${scenario}" LABELS ${suite})
    endforeach()
endforeach()
dos_suite(freedos_keyboard FILTER "FreeDosKeyboard.*" LABELS freedos)
dos_suite(freedos_picture FILTER "FreeDosPicture.*" LABELS freedos)
dos_suite(freedos_harness FILTER "FreeDosHarness.*" LABELS freedos)
# DOSBox-X is in Debian 13, not in 12: its suite and its tests exist where
# dos/needs.txt gives this release a package for it, or where the build
# found it anyway. Where it is then missing, its tests skip for want of it
# (strict: fail), as any test that misses a need; elsewhere nothing is
# skipped for a program the release does not have.
if(DOSBOX_X OR package_here_dosbox_x)
    set(SKOR_DOSBOX_X_SUITE true)
    dos_suite(dosbox_x FILTER "DosboxX/*")
else()
    set(SKOR_DOSBOX_X_SUITE false)
endif()
dos_suite(package_floppy_dosbox FILTER "PackageFloppyUnderDosbox.*")
dos_suite(package_floppy_freedos FILTER "PackageFloppyOnFreeDos.*" LABELS freedos)
dos_suite(freedos_manual FILTER "FreeDosManual.*" LABELS freedos)
dos_suite(mame_freedos_pc FILTER "Mame/XtFreeDosRun.*/pc_*" LABELS freedos mame)
dos_suite(mame_freedos_pcv20 FILTER "Mame/XtFreeDosRun.*/pcv20_*" LABELS freedos mame)
dos_suite(mame_cpu_cores FILTER "Mame/CoreStart.*" LABELS mame)

# docs/skor.png made from today's run of SKOR on FreeDOS (kept where no
# pixel changed), then its test run on it.
add_custom_target(picture
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/screenshot "FreeDosPicture.*" docs/skor.png $<TARGET_FILE:skor_dos_tests>
    COMMAND skor_dos_tests "--gtest_filter=FreeDosPicture.*"
    DEPENDS skor_dos_tests
    USES_TERMINAL VERBATIM
)

# The filters above against the tests: not an emulator suite, so every
# preset and the quick check run it.
add_test(NAME dos_suite_filters COMMAND skor_dos_tests --gtest_filter=DosSuites.*
                                 --gtest_output=xml:${CMAKE_BINARY_DIR}/Testing/gtest/dos_suite_filters.xml)

# The harness's batch under its own faults, on a machine that runs nothing:
# not an emulator suite either.
add_test(NAME dos_harness COMMAND skor_dos_tests --gtest_filter=DosHarness.*
                           --gtest_output=xml:${CMAKE_BINARY_DIR}/Testing/gtest/dos_harness.xml)

configure_file(dos/dos_test_config.hpp.in ${CMAKE_CURRENT_BINARY_DIR}/generated/dos_test_config.hpp @ONLY)
