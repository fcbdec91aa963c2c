# cmake -DBUILD=<build folder> -P uninstall.cmake
#
# Removes every file that `cmake --install` from BUILD put in place, as its
# install_manifest.txt lists them, then each folder that install made
# (install_folders.txt), deepest first, where nothing else has come into it
# since. Both lists go with them.
set(manifest "${BUILD}/install_manifest.txt")
set(folder_list "${BUILD}/install_folders.txt")
if(NOT EXISTS "${manifest}")
    message(FATAL_ERROR "nothing to remove: no ${manifest} (cmake --install writes it)")
endif()
file(STRINGS "${manifest}" files)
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
file(REMOVE "${manifest}" "${folder_list}")
