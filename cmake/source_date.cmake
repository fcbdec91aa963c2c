# The date every artefact carries, as seconds since 1970 (UTC), so that the
# same sources give the same bytes whenever they are built:
# SOURCE_DATE_EPOCH from the environment when it is set, else the time of the
# commit checked out, else (in a source archive, which has no history) the
# SOURCE_DATE_EPOCH file the archive carries at its root.
#
# Sets SKOR_SOURCE_DATE_EPOCH and puts it in this configure run's
# environment, where string(TIMESTAMP) takes it from.

function(skor_is_git_checkout dir result)
    find_program(GIT git)
    set(${result} FALSE PARENT_SCOPE)
    if(GIT)
        execute_process(COMMAND ${GIT} rev-parse --show-toplevel WORKING_DIRECTORY "${dir}"
                        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
        # A source archive unpacked inside some other repository is no
        # checkout of its own.
        if(status EQUAL 0)
            file(REAL_PATH "${top}" top)
            file(REAL_PATH "${dir}" here)
            if(top STREQUAL here)
                set(${result} TRUE PARENT_SCOPE)
            endif()
        endif()
    endif()
endfunction()

skor_is_git_checkout("${PROJECT_SOURCE_DIR}" SKOR_GIT_CHECKOUT)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SKOR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(SKOR_GIT_CHECKOUT)
    execute_process(COMMAND ${GIT} log -1 --format=%ct WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE SKOR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
    # A new commit or checkout moves the date: configure again then.
    execute_process(COMMAND ${GIT} rev-parse --absolute-git-dir WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    foreach(moved IN ITEMS HEAD logs/HEAD)
        if(EXISTS "${git_dir}/${moved}")
            set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/${moved}")
        endif()
    endforeach()
elseif(EXISTS "${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH")
    file(STRINGS "${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH" SKOR_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
endif()
if(NOT SKOR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$" AND NOT GIT AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    message(FATAL_ERROR "git is not installed: these sources are a git checkout, and the date of its last commit "
                        "is their date (on Debian: apt-get install git), or set SOURCE_DATE_EPOCH")
endif()
if(NOT SKOR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "cannot tell the date of these sources (got '${SKOR_SOURCE_DATE_EPOCH}'): "
                        "build from a git checkout or a source archive, or set SOURCE_DATE_EPOCH")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${SKOR_SOURCE_DATE_EPOCH}")
