# cmake -DFILE=<file> -DBUDGET=<bytes> -P check_size.cmake
file(SIZE "${FILE}" size)
get_filename_component(name "${FILE}" NAME)
if(size GREATER BUDGET)
    message(FATAL_ERROR "${name} is ${size} bytes, over its budget of ${BUDGET}")
endif()
message(STATUS "${name}: ${size} bytes (budget ${BUDGET})")
