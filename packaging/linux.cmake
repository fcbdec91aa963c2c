# What `cmake --install` and the Debian package put in place: the program,
# its manual page in English and in Turkish and the copyright; the package
# also carries the upstream changelog (NEWS) and the Debian one.
# Everything takes its version from project().

string(TIMESTAMP SKOR_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP SKOR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(SKOR_MAINTAINER "skor developers <skor@example.org>")
set(packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)

configure_file(${CMAKE_CURRENT_LIST_DIR}/skor.1.in ${packaging}/skor.1 @ONLY)
# The Turkish page keeps the English one's file name, in its own folder.
file(MAKE_DIRECTORY ${packaging}/tr)
configure_file(${CMAKE_CURRENT_LIST_DIR}/skor.tr.1.in ${packaging}/tr/skor.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${packaging}/changelog.Debian @ONLY)

# The machine-readable copyright file. Its License paragraph holds the
# permission text alone: the LICENSE's heading names the licence and its
# copyright line is the Files paragraph's already.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" permission)
if(permission LESS 0)
    message(FATAL_ERROR "LICENSE: no permission text")
endif()
string(SUBSTRING "${licence}" ${permission} -1 licence)
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
file(WRITE ${packaging}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: skor

Files: *
Copyright: 2026 the skor developers
License: Expat
${licence}
")

# Debian's name for the upstream changelog.
configure_file(${PROJECT_SOURCE_DIR}/NEWS ${packaging}/changelog COPYONLY)

find_program(GZIP gzip REQUIRED)
foreach(page IN ITEMS skor.1 tr/skor.1 changelog changelog.Debian)
    # -n keeps the name and time out of the header, so the bytes depend on
    # the text alone.
    add_custom_command(OUTPUT ${packaging}/${page}.gz
        COMMAND ${GZIP} -9nf -k ${page}
        WORKING_DIRECTORY ${packaging}
        DEPENDS ${packaging}/${page}
        VERBATIM
    )
endforeach()
add_custom_target(linux_docs ALL DEPENDS ${packaging}/skor.1.gz ${packaging}/tr/skor.1.gz
                  ${packaging}/changelog.gz ${packaging}/changelog.Debian.gz)

include(GNUInstallDirs)
# Before anything is copied, the folders the install is about to make are
# written down, so that the uninstall target takes them away again.
set(install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/tr/man1
    ${CMAKE_INSTALL_DOCDIR})
install(CODE "set(SKOR_INSTALL_FOLDERS \"${install_folders}\")
set(SKOR_FOLDER_LIST \"${PROJECT_BINARY_DIR}/install_folders.txt\")
set(SKOR_FILE_LIST \"${PROJECT_BINARY_DIR}/install_files.txt\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/record_folders.cmake)
install(TARGETS skor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/skor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/tr/skor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/tr/man1)
install(FILES ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Both changelogs are the .deb's alone: a plain `cmake --install` leaves
# this component out, and cpack takes it beside the rest (below).
install(FILES ${packaging}/changelog.gz ${packaging}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
# After everything is copied, what this install put in place joins what the
# installs before it since the last removal put there: the last install rule.
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/record_files.cmake)

# `cmake --build <build> --target uninstall`: removes what every
# `cmake --install` from this build folder put in place since the last
# removal, into whichever prefix, and the folders those installs made.
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
    VERBATIM
)

# The Debian package: `cpack -G DEB` in a build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything a plain install puts in place, then the Debian-only component.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};skor;ALL;/;${CMAKE_BINARY_DIR};skor;debian;/")
# The program is stripped as dh_strip does, and the package's Installed-Size
# set by dpkg's rule, by these two scripts: cpack's own strip leaves
# .comment and .note, and its size is the staging file system's.
find_program(DPKG_DEB dpkg-deb REQUIRED)
if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "no strip found: it comes with binutils")
endif()
set(CPACK_SKOR_STRIP ${CMAKE_STRIP})
set(CPACK_SKOR_DPKG_DEB ${DPKG_DEB})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_strip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_installed_size.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes a default ten-place score table and a settings word")
set(CPACK_PACKAGE_DESCRIPTION "skor writes the default ten-place table into top.dat, lists it on the
console, and writes one settings word into ayar.opt, both files in the
current directory. Their bytes are exact: another program reads them.
.
This package holds the program for Linux. The same program for DOS,
SKOR.COM (a 386 or later), is not in it: it comes in the FreeDOS package
SKOR.ZIP and on the floppy image SKOR.IMG of the same release.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SKOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# cpack dates the package's members by SOURCE_DATE_EPOCH in its own
# environment: this file, which cpack reads, puts the sources' date there.
# Their folders take the umask's modes, whatever CMake's and CPack's
# directory permission settings say: the release runs cpack under umask 022.
file(WRITE ${packaging}/cpack_date.cmake "set(ENV{SOURCE_DATE_EPOCH} ${SKOR_SOURCE_DATE_EPOCH})\n")
set(CPACK_PROJECT_CONFIG_FILE ${packaging}/cpack_date.cmake)
include(CPack)
