# Run by cpack once the files are staged, before it sums and packs them:
# strips the program as Debian's dh_strip does, which also takes out the
# .comment and .note sections that a plain strip (cpack's own) leaves.
# Set by linux.cmake: CPACK_SKOR_STRIP.
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/skor")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "deb_strip.cmake: nothing staged at ${program}")
endif()
execute_process(COMMAND "${CPACK_SKOR_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "deb_strip.cmake: ${CPACK_SKOR_STRIP} ${program}: ${status}")
endif()
