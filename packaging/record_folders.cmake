# Run by `cmake --install` before it copies anything, with
# SKOR_INSTALL_FOLDERS (the destination folders, relative to the prefix or
# absolute) and SKOR_FOLDER_LIST (the record) set. Adds every folder the
# install is about to make to the record, one a line, deepest first; what an
# earlier install from this build folder recorded stays, whatever its prefix,
# so a second install loses nothing of the first. A staged install (DESTDIR, as cpack makes) records nothing: its
# tree is not the machine's.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
set(folders "")
if(EXISTS "${SKOR_FOLDER_LIST}")
    file(STRINGS "${SKOR_FOLDER_LIST}" folders)
endif()
foreach(folder IN LISTS SKOR_INSTALL_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
    while(NOT EXISTS "${folder}")
        list(APPEND folders "${folder}")
        cmake_path(GET folder PARENT_PATH folder)
    endwhile()
endforeach()
if(folders)
    list(REMOVE_DUPLICATES folders)
    # A folder sorts after its parent, so the reverse order empties children
    # before their parents.
    list(SORT folders ORDER DESCENDING)
    list(JOIN folders "\n" text)
    file(WRITE "${SKOR_FOLDER_LIST}" "${text}\n")
endif()
