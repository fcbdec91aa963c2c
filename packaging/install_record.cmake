# Included by the install's record scripts: the records of what the installs
# from this build folder made, kept until the next removal whatever each
# install's prefix, so that one removal takes away every install since the
# last. A staged install (DESTDIR, as cpack makes) records nothing: its tree
# is not the machine's, and the including script returns at once.

# add_to_record(RECORD ORDER ENTRY...): adds the entries to the record, one a
# line, each once; ORDER is KEPT (the order they came in) or DEEPEST_FIRST (a
# folder after everything inside it).
function(add_to_record record order)
    set(entries "")
    if(EXISTS "${record}")
        file(STRINGS "${record}" entries)
    endif()
    list(APPEND entries ${ARGN})
    if(NOT entries)
        return()
    endif()
    list(REMOVE_DUPLICATES entries)
    if(order STREQUAL "DEEPEST_FIRST")
        # A folder sorts after its parent, so the reverse order empties
        # children before their parents.
        list(SORT entries ORDER DESCENDING)
    endif()
    list(JOIN entries "\n" text)
    file(WRITE "${record}" "${text}\n")
endfunction()
