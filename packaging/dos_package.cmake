# cmake -DZIP= -DMFORMAT= -DMCOPY= -DICONV= -DPROGRAM=<SKOR.COM>
#       -DTEXTS=<folder with SKOR.LSM, SKOR.TXT and SKOR_TR.TXT>
#       -DLICENSE=<LICENSE> -DSOURCE_DIR=<the sources> -DVERSION= -DEPOCH=<seconds> -DOUT=<folder>
#       -P dos_package.cmake
# Lays out the FreeDOS package, with the sources in SOURCE/SKOR/SOURCES.ZIP,
# zips it into OUT/SKOR.ZIP and makes the floppy OUT/SKOR.IMG. The same
# inputs give the same bytes: entries in a fixed order, every file dated
# EPOCH (in UTC, as FAT and zip keep local times), modes fixed, and the
# floppy's volume serial derived from EPOCH.
foreach(tool ZIP MFORMAT MCOPY ICONV)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} not found: bash tools/check installs zip and mtools; iconv comes with the C library")
    endif()
endforeach()

# DOS text files: CR LF line ends.
function(dos_text from to)
    file(READ "${from}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${to}" "${text}")
endfunction()

function(run)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C SOURCE_DATE_EPOCH=${EPOCH} MTOOLS_SKIP_CHECK=1
                            ${ARGN}
                    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${status}")
    endif()
endfunction()

# The Turkish manual, kept in UTF-8, in code page 857: the one Turkish DOS
# screens show ı, ş, ğ and İ in.
function(dos_turkish_text from to)
    execute_process(COMMAND ${ICONV} -f UTF-8 -t CP857 "${from}" OUTPUT_FILE "${to}.857" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${from}: not convertible to code page 857 (${status})")
    endif()
    dos_text("${to}.857" "${to}")
    file(REMOVE "${to}.857")
endfunction()

set(stage "${OUT}/dos-package")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/APPINFO" "${stage}/BIN" "${stage}/DOC/SKOR" "${stage}/SOURCE/SKOR")
dos_text("${TEXTS}/SKOR.LSM" "${stage}/APPINFO/SKOR.LSM")
file(COPY_FILE "${PROGRAM}" "${stage}/BIN/SKOR.COM")
dos_text("${TEXTS}/SKOR.TXT" "${stage}/DOC/SKOR/SKOR.TXT")
dos_turkish_text("${TEXTS}/SKOR_TR.TXT" "${stage}/DOC/SKOR/SKOR_TR.TXT")
dos_text("${LICENSE}" "${stage}/DOC/SKOR/LICENSE.TXT")
run(bash "${SOURCE_DIR}/packaging/source_snapshot.sh" "${SOURCE_DIR}" "${VERSION}" "${EPOCH}" "${OUT}/dos-sources"
    --zip "${stage}/SOURCE/SKOR/SOURCES.ZIP")
set(entries APPINFO/SKOR.LSM BIN/SKOR.COM DOC/SKOR/LICENSE.TXT DOC/SKOR/SKOR.TXT DOC/SKOR/SKOR_TR.TXT
            SOURCE/SKOR/SOURCES.ZIP)
# zip -k keeps only the owner's write bit of a mode.
list(TRANSFORM entries PREPEND "${stage}/" OUTPUT_VARIABLE staged)
file(CHMOD ${staged} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
run(touch -d @${EPOCH} ${entries})

# Deflated (-9), DOS names (-k), no Unix extras (-X); the entries named one
# by one, so no folder entries and no order taken from the file system.
file(REMOVE "${OUT}/SKOR.ZIP")
run(${ZIP} -9 -k -X "${OUT}/SKOR.ZIP" ${entries})

# The floppy: the program, its manuals and licence, an empty table and the
# 8-byte settings file AYAR1234, so SKOR runs from it at once and TYPE shows
# what it did to the settings word.
set(image "${OUT}/SKOR.IMG")
file(REMOVE "${image}")
file(WRITE "${stage}/TOP.DAT" "")
file(WRITE "${stage}/AYAR.OPT" "AYAR1234")
math(EXPR serial "${EPOCH} & 0xFFFFFFFF" OUTPUT_FORMAT HEXADECIMAL)
string(REGEX REPLACE "^0x" "" serial "${serial}")
run(${MFORMAT} -C -f 1440 -v SKOR -N ${serial} -i "${image}" ::)
foreach(item IN ITEMS "BIN/SKOR.COM|SKOR.COM" "DOC/SKOR/SKOR.TXT|SKOR.TXT" "DOC/SKOR/SKOR_TR.TXT|SKOR_TR.TXT"
                   "DOC/SKOR/LICENSE.TXT|LICENSE.TXT"
                   "TOP.DAT|TOP.DAT" "AYAR.OPT|AYAR.OPT")
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 from)
    list(GET item 1 to)
    # mtools dates what it writes by SOURCE_DATE_EPOCH (see run()).
    run(${MCOPY} -i "${image}" "${stage}/${from}" "::/${to}")
endforeach()
file(REMOVE "${stage}/TOP.DAT" "${stage}/AYAR.OPT")

file(SIZE "${OUT}/SKOR.ZIP" zip_size)
file(SIZE "${image}" image_size)
message(STATUS "SKOR.ZIP: ${zip_size} bytes; SKOR.IMG: ${image_size} bytes")
