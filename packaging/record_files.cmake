# Run by `cmake --install` as its last rule, with SKOR_FILE_LIST (the
# record) set. Adds every file this install put in place, as CMake lists
# them for its own install_manifest.txt, to the record, one a line; what an
# earlier install from this build folder recorded stays, whatever its
# prefix, so that one removal takes away every install since the last. A
# staged install (DESTDIR, as cpack makes) records nothing: its tree is not
# the machine's. CMake's own manifest serves no removal: it tells only the
# last install, cpack's too.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
set(files "")
if(EXISTS "${SKOR_FILE_LIST}")
    file(STRINGS "${SKOR_FILE_LIST}" files)
endif()
list(APPEND files ${CMAKE_INSTALL_MANIFEST_FILES})
if(files)
    list(REMOVE_DUPLICATES files)
    list(JOIN files "\n" text)
    file(WRITE "${SKOR_FILE_LIST}" "${text}\n")
endif()
