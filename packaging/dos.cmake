# The DOS packages, made by `cmake --build --preset dos --target dos_package`:
# SKOR.ZIP in the FreeDOS package layout, with the program's sources, and
# SKOR.IMG, a 1.44 MB floppy ready to run. Both take their version from
# project() and every date inside them from SKOR_SOURCE_DATE_EPOCH.

find_program(ZIP zip)
find_program(MFORMAT mformat)
find_program(MCOPY mcopy)
find_program(ICONV iconv)
string(TIMESTAMP SKOR_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SKOR.LSM.in ${CMAKE_BINARY_DIR}/packaging/SKOR.LSM @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SKOR.TXT.in ${CMAKE_BINARY_DIR}/packaging/SKOR.TXT @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SKOR_TR.TXT.in ${CMAKE_BINARY_DIR}/packaging/SKOR_TR.TXT @ONLY)

add_custom_target(dos_package
    COMMAND ${CMAKE_COMMAND} -DZIP=${ZIP} -DMFORMAT=${MFORMAT} -DMCOPY=${MCOPY} -DICONV=${ICONV}
            -DPROGRAM=${CMAKE_BINARY_DIR}/SKOR.COM -DTEXTS=${CMAKE_BINARY_DIR}/packaging
            -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
            -DEPOCH=${SKOR_SOURCE_DATE_EPOCH} -DOUT=${CMAKE_BINARY_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/dos_package.cmake
    DEPENDS skor_com ${CMAKE_BINARY_DIR}/packaging/SKOR.LSM ${CMAKE_BINARY_DIR}/packaging/SKOR.TXT
            ${CMAKE_BINARY_DIR}/packaging/SKOR_TR.TXT
    VERBATIM
)
