# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads a layer table (layers.txt): sets elifba_layers, the folders from the ground floor up, and for each
# folder elifba_layer_uses_FOLDER, the folders it may include. Read by the build and by the layer check.
function(elifba_read_layers table)
    file(STRINGS "${table}" lines REGEX "^[a-z]")
    set(layers "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "[ \t]+" ";" words "${line}")
        list(POP_FRONT words folder)
        foreach(used IN LISTS words)
            if(NOT used IN_LIST layers)
                message(FATAL_ERROR "${table}: ${folder} uses ${used}, which is not a layer above it in the table")
            endif()
        endforeach()
        set(elifba_layer_uses_${folder} "${words}" PARENT_SCOPE)
        list(APPEND layers ${folder})
    endforeach()
    set(elifba_layers "${layers}" PARENT_SCOPE)
endfunction()
