# Run by `cmake --install` before it copies anything, with
# SKOR_INSTALL_FOLDERS (the destination folders, relative to the prefix or
# absolute) and SKOR_FOLDER_LIST (the record) set. Adds every folder the
# install is about to make to the record, so a second install loses nothing
# of the first.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/install_record.cmake)
set(folders "")
foreach(folder IN LISTS SKOR_INSTALL_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
    while(NOT EXISTS "${folder}")
        list(APPEND folders "${folder}")
        cmake_path(GET folder PARENT_PATH folder)
    endwhile()
endforeach()
add_to_record("${SKOR_FOLDER_LIST}" DEEPEST_FIRST ${folders})
