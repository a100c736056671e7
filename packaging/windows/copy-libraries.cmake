# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time: copies into DESTINATION every library that the given programs and plugins load,
# directly or through each other, and that lies in one of the SEARCH folders (Qt's and the compiler's).
# Libraries found in none of them are Windows' own. Import tables name libraries in any case, and these
# folders lie on a file system that minds case: names are compared in lower case.
# Expects: OBJDUMP, DESTINATION, BINARIES and SEARCH (lists).
cmake_minimum_required(VERSION 3.25)
foreach(folder IN LISTS SEARCH)
    file(GLOB libraries "${folder}/*.dll")
    foreach(library IN LISTS libraries)
        get_filename_component(name "${library}" NAME)
        string(TOLOWER "${name}" key)
        if(NOT DEFINED found_${key})
            set(found_${key} "${library}")
        endif()
    endforeach()
endforeach()

set(pending ${BINARIES})
set(copied)
while(pending)
    list(POP_FRONT pending binary)
    execute_process(COMMAND "${OBJDUMP}" -p "${binary}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: " "" name "${import}")
        string(TOLOWER "${name}" key)
        if(DEFINED found_${key} AND NOT key IN_LIST copied)
            list(APPEND copied "${key}")
            file(INSTALL "${found_${key}}" DESTINATION "${DESTINATION}")
            list(APPEND pending "${found_${key}}")
        endif()
    endforeach()
endwhile()
