# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails on an include against the layer table: a file in one folder of SOURCES that includes a header of
# a folder its line in TABLE does not name, or a folder the table does not know.
#
#   cmake -DTABLE=src/layers.txt -DSOURCES=src -P tools/check_layers.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../src/layers.cmake")
elifba_read_layers("${TABLE}")
file(REAL_PATH "${SOURCES}" SOURCES)

set(faults "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCES}" "${SOURCES}/*")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files RELATIVE "${SOURCES}" "${SOURCES}/${folder}/*.h" "${SOURCES}/${folder}/*.cpp")
    if(NOT files)
        continue()
    endif()
    if(NOT folder IN_LIST elifba_layers)
        list(APPEND faults "${folder}/ is not a layer of ${TABLE}")
        continue()
    endif()
    foreach(file IN LISTS files)
        file(STRINGS "${SOURCES}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        cmake_path(GET file PARENT_PATH file_folder)
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            # As the compiler finds it: beside the including file first, then from the top of SOURCES.
            set(beside "${file_folder}/${included}")
            cmake_path(NORMAL_PATH beside)
            if(EXISTS "${SOURCES}/${beside}")
                set(path "${beside}")
            else()
                set(path "${included}")
            endif()
            string(REGEX MATCH "^[^/]+/" used "${path}")
            string(REGEX REPLACE "/$" "" used "${used}")
            if(NOT used OR used STREQUAL folder OR NOT used IN_LIST elifba_layers)
                continue()
            endif()
            if(NOT used IN_LIST elifba_layer_uses_${folder})
                list(JOIN elifba_layer_uses_${folder} " " allowed)
                if(NOT allowed)
                    set(allowed "no other folder")
                endif()
                list(APPEND faults "${file} includes ${included}: ${folder} may include ${allowed}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "Includes against the layers:\n  ${faults}")
endif()
