# Run by cpack on the .deb it made: sets its Installed-Size by dpkg's rule
# (dpkg-gencontrol's, as deb-substvars(5) gives it) and packs it again with
# dpkg-deb.
#
# cpack sums the st_size of every staged file and folder, and a folder's
# st_size is its file system's: the same package came out 58 on ext4 and 22
# on a tmpfs. dpkg's rule counts each regular file and symlink in KiB,
# rounded up, and 1 for every other object: the package's root, each folder.
# DEBIAN/ is not counted, as it is not installed.
#
# dpkg-deb dates every member no later than SOURCE_DATE_EPOCH, which cpack's
# environment holds (cpack_date.cmake), sorts them, and owns them to root.
# The root and DEBIAN/ are made by the extraction with the umask's modes,
# so both are given 0755 here.
# Set by linux.cmake: CPACK_SKOR_DPKG_DEB.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "deb_installed_size.cmake: no SOURCE_DATE_EPOCH in cpack's environment")
endif()

function(dpkg_deb)
    execute_process(COMMAND "${CPACK_SKOR_DPKG_DEB}" ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "deb_installed_size.cmake: dpkg-deb ${ARGN}: ${status}")
    endif()
endfunction()

# installed_size TREE OUT: TREE's size by dpkg's rule, TREE/DEBIAN left out.
function(installed_size tree out)
    file(GLOB_RECURSE objects LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
    set(kib 1)
    foreach(object IN LISTS objects)
        if(object MATCHES "^DEBIAN(/|$)")
            continue()
        endif()
        if(IS_SYMLINK "${tree}/${object}")
            file(READ_SYMLINK "${tree}/${object}" target)
            string(LENGTH "${target}" bytes)
        elseif(IS_DIRECTORY "${tree}/${object}")
            math(EXPR kib "${kib} + 1")
            continue()
        else()
            file(SIZE "${tree}/${object}" bytes)
        endif()
        math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endforeach()
    set(${out} ${kib} PARENT_SCOPE)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    dpkg_deb(--raw-extract "${package}" "${tree}")
    file(CHMOD "${tree}" "${tree}/DEBIAN" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    installed_size("${tree}" kib)
    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" sized "${control}")
    if(sized STREQUAL control AND NOT control MATCHES "\nInstalled-Size: ${kib}\n")
        message(FATAL_ERROR "deb_installed_size.cmake: no Installed-Size in the control file of ${package}")
    endif()
    file(WRITE "${tree}/DEBIAN/control" "${sized}")
    file(REMOVE "${package}")
    dpkg_deb(--root-owner-group -Zgzip -z9 --build "${tree}" "${package}")
    file(REMOVE_RECURSE "${tree}")
endforeach()
