# cmake [-DSKOR=<program>] -DDIR=<folder> -P example.cmake
#
# The example: a fresh DIR with an empty "top.dat" and the 8-byte "ayar.opt"
# AYAR1234, the files every check that runs the example starts from. With
# SKOR, runs the program there and says what it finds afterwards.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(WRITE "${DIR}/top.dat" "")
file(WRITE "${DIR}/ayar.opt" "AYAR1234")
if(NOT SKOR)
    return()
endif()
execute_process(COMMAND "${SKOR}" WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE status)
file(SIZE "${DIR}/top.dat" table_size)
file(READ "${DIR}/ayar.opt" settings HEX)
# Bytes 6 and 7 are hex digits 12 to 15; a file that ended before them says so.
string(LENGTH "${settings}" digits)
if(digits LESS 16)
    set(word "missing")
else()
    string(SUBSTRING "${settings}" 12 4 word)
endif()
message(STATUS "exit status ${status}; top.dat: ${table_size} bytes; ayar.opt in hex: ${settings}; bytes 6 and 7: ${word}")
