# Run by `cmake --install` as its last rule, with SKOR_FILE_LIST (the
# record) set. Adds every file this install put in place, as CMake lists
# them for its own install_manifest.txt, to the record. CMake's own manifest
# serves no removal: it tells only the last install, cpack's too.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/install_record.cmake)
add_to_record("${SKOR_FILE_LIST}" KEPT ${CMAKE_INSTALL_MANIFEST_FILES})
