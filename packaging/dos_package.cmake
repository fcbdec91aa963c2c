# cmake -DZIP= -DMFORMAT= -DMCOPY= -DPROGRAM=<SKOR.COM> -DTEXTS=<folder with SKOR.LSM and SKOR.TXT>
#       -DLICENSE=<LICENSE> -DOUT=<folder> -P dos_package.cmake
# Lays out the FreeDOS package, zips it into OUT/SKOR.ZIP and makes the
# floppy OUT/SKOR.IMG.
foreach(tool ZIP MFORMAT MCOPY)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} not found: bash tools/check installs zip and mtools")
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
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${status}")
    endif()
endfunction()

set(stage "${OUT}/dos-package")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/APPINFO" "${stage}/BIN" "${stage}/DOC/SKOR")
dos_text("${TEXTS}/SKOR.LSM" "${stage}/APPINFO/SKOR.LSM")
file(COPY_FILE "${PROGRAM}" "${stage}/BIN/SKOR.COM")
dos_text("${TEXTS}/SKOR.TXT" "${stage}/DOC/SKOR/SKOR.TXT")
dos_text("${LICENSE}" "${stage}/DOC/SKOR/LICENSE.TXT")

# Deflated (-9), DOS names (-k), no folder entries (-D) and no Unix extras (-X).
file(REMOVE "${OUT}/SKOR.ZIP")
execute_process(COMMAND ${ZIP} -9 -r -k -D -X "${OUT}/SKOR.ZIP" APPINFO BIN DOC
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zip failed: ${status}")
endif()

# The floppy: the program, its manual and licence, an empty table and an
# 8-byte settings file of zeros, so SKOR runs from it at once.
set(image "${OUT}/SKOR.IMG")
file(REMOVE "${image}")
file(WRITE "${stage}/TOP.DAT" "")
file(WRITE "${stage}/AYAR.OPT" "")
run(truncate -s 8 "${stage}/AYAR.OPT")
run(${MFORMAT} -C -f 1440 -v SKOR -i "${image}" ::)
foreach(item IN ITEMS "BIN/SKOR.COM|SKOR.COM" "DOC/SKOR/SKOR.TXT|SKOR.TXT" "DOC/SKOR/LICENSE.TXT|LICENSE.TXT"
                   "TOP.DAT|TOP.DAT" "AYAR.OPT|AYAR.OPT")
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 from)
    list(GET item 1 to)
    run(${MCOPY} -i "${image}" "${stage}/${from}" "::/${to}")
endforeach()
file(REMOVE "${stage}/TOP.DAT" "${stage}/AYAR.OPT")

file(SIZE "${OUT}/SKOR.ZIP" zip_size)
file(SIZE "${image}" image_size)
message(STATUS "SKOR.ZIP: ${zip_size} bytes; SKOR.IMG: ${image_size} bytes")
