# cmake -DFILE=<a .COM> [-DREPORT=ON] -P check_size.cmake
# The .COM against its budget in com_budgets.cmake, which its name picks:
# over it, an error that names the file, its size and the budget. With
# REPORT on (the DOS build's line for each program it links) the size is
# only said, over the budget or not: the build never stops on a size.
include(${CMAKE_CURRENT_LIST_DIR}/com_budgets.cmake)
get_filename_component(name "${FILE}" NAME)
get_filename_component(stem "${FILE}" NAME_WE)
com_budget(${name} budget)
if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "no ${FILE}: the DOS build has not made it")
endif()
file(SIZE "${FILE}" size)
if(size GREATER budget)
    math(EXPR over "${size} - ${budget}")
    set(verdict "${FILE} is ${size} bytes, over its budget of ${budget} by ${over}")
    if(REPORT)
        message(STATUS "${verdict}: the test com_size_${stem} fails")
    else()
        message(FATAL_ERROR "${verdict}")
    endif()
else()
    math(EXPR spare "${budget} - ${size}")
    message(STATUS "${name}: ${size} bytes, budget ${budget} (${spare} to spare)")
endif()
