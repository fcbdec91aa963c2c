# cmake -DVALGRIND=<valgrind> -DPROGRAM=<program> -DINPUT=<text> -DDIR=<folder> -P memcheck.cmake
# One run of PROGRAM under memcheck in the example's folder; any memory
# error or leak, or a run that does not succeed, fails.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/example.cmake)
file(WRITE "${DIR}/input" "${INPUT}")
execute_process(
    COMMAND "${VALGRIND}" --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect
            "${PROGRAM}"
    WORKING_DIRECTORY "${DIR}"
    INPUT_FILE "${DIR}/input"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "status ${status} under memcheck\n${err}")
endif()
message(STATUS "clean under memcheck:\n${out}")
