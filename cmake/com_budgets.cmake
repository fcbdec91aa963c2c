# The largest each DOS program may be, in bytes: the one place the budgets
# are written. The test build compares each .COM with its own (the ctest
# entries com_size_<NAME>), the release refuses a SKOR.COM over its own, and
# docs/dos-build.md gives them (doc_sizes checks them there). A .COM over
# its budget fails its test, not the build. The start-up's CPU check costs
# each program on it 54 of these bytes; noticing lost console output 11
# (SKOR.COM) and 9 (PLACE.COM).
set(SKOR_COM_BUDGETS
    SKOR.COM 855
    PLACE.COM 1341
    FAULT.COM 4096
    PROBE.COM 1024
)

# com_programs(VAR): the names of the programs with a budget, into VAR.
function(com_programs var)
    set(names "")
    set(is_name TRUE)
    foreach(word IN LISTS SKOR_COM_BUDGETS)
        if(is_name)
            list(APPEND names ${word})
            set(is_name FALSE)
        else()
            set(is_name TRUE)
        endif()
    endforeach()
    set(${var} ${names} PARENT_SCOPE)
endfunction()

# com_budget(NAME VAR): the budget of the program NAME (SKOR.COM), into VAR.
function(com_budget name var)
    list(FIND SKOR_COM_BUDGETS ${name} at)
    if(at LESS 0)
        message(FATAL_ERROR "${name} has no budget in cmake/com_budgets.cmake")
    endif()
    math(EXPR at "${at} + 1")
    list(GET SKOR_COM_BUDGETS ${at} budget)
    set(${var} ${budget} PARENT_SCOPE)
endfunction()
