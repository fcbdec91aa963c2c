# cmake -DBUILD=<build folder> -P uninstall.cmake
#
# Removes every file that the installs from BUILD put in place since the last
# removal, into whichever prefix, as install_files.txt records them, then
# each folder those installs made (install_folders.txt), deepest first, where
# nothing else has come into it since. Both records go with them, so the
# next install starts a new one.
set(file_list "${BUILD}/install_files.txt")
set(folder_list "${BUILD}/install_folders.txt")
if(NOT EXISTS "${file_list}")
    message(FATAL_ERROR "nothing to remove: no ${file_list} (each cmake --install from this build folder adds to it)")
endif()
file(STRINGS "${file_list}" files)
foreach(file IN LISTS files)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing: ${file}")
        file(REMOVE "${file}")
    endif()
endforeach()
set(folders "")
if(EXISTS "${folder_list}")
    file(STRINGS "${folder_list}" folders)
endif()
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}")
        # rmdir removes a folder only while it is empty.
        execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0)
            message(STATUS "Removing: ${folder}/")
        else()
            message(STATUS "Keeping: ${folder}/ (not empty)")
        endif()
    endif()
endforeach()
file(REMOVE "${file_list}" "${folder_list}")
