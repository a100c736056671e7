# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The letter table's generator on small tables: a sound one makes its C++, and each bad seat line stops it
# with the reason. A script of CMake itself, as the generator is.
#
#   cmake -DGENERATOR=letters.cmake -DFORMS=forms.tsv -DWORK=folder -P letter_table_seats.cmake

cmake_minimum_required(VERSION 3.25)
set(head "set\tklasik\tKlasik\nletter\telif\t0627\tR\telif\tklasik\nletter\themze\t0621\tU\telif\tklasik\nletter\tye\t06CC\tD\tye\tklasik\n")
set(rows "row\tklasik\telif hemze ye elif\trepeat\n")

function(generate name lines result output)
    file(WRITE "${WORK}/${name}.tsv" "${head}${lines}${rows}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/${name}.tsv -DFORMS=${FORMS} -DOUTPUT=${WORK}/${name}.cpp -P "${GENERATOR}"
        RESULT_VARIABLE code ERROR_VARIABLE message)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${message}" PARENT_SCOPE)
endfunction()

generate(sound "seat\themze\t0623\tR\telif\tbasta\nseat\themze\t0626\tD\tye\tortada sonda\nseat\themze\t0624\tR\telif\t-\n" code message)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "a sound table was refused: ${message}")
endif()
file(READ "${WORK}/sound.cpp" made)
foreach(seat "{ u\"\\u0623\", Joining::Right, u\"elif\", { false, true, false, false } }"
        "{ u\"\\u0626\", Joining::Dual, u\"ye\", { false, false, true, true } }"
        "{ u\"\\u0624\", Joining::Right, u\"elif\", { false, false, false, false } }")
    string(FIND "${made}" "${seat}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the sound table's C++ lacks ${seat}:\n${made}")
    endif()
endforeach()

# Each bad line, and the words its refusal must hold.
set(cases
    "seat\tkef\t0623\tR\telif\tbasta|a seat of a letter not in the table above"
    "seat\themze\t0623\tR\tkef\tbasta|a seat on a letter not in the table above: kef"
    "seat\themze\t0623\tX\telif\tbasta|joining of hemze on elif is D, R or U, not X"
    "seat\themze\t0623\tR\telif\tsomewhere|a seat's forms are forms of the form table or -, not somewhere"
    "seat\themze\t0623\tR\telif\tbasta\nseat\themze\t0626\tD\tye\tbasta|hemze has two seats basta"
    "seat\themze\t0623\tR\telif|a seat line has NAME, CODE POINTS, JOINING, SEAT and FORMS"
    "seat\themze\t06G3\tR\telif\tbasta|code point of hemze is not hexadecimal: 06G3")
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 lines)
    list(GET case 1 expected)
    math(EXPR index "${index} + 1")
    generate(bad${index} "${lines}\n" code message)
    string(REGEX REPLACE "[ \t\n]+" " " message "${message}") # CMake wraps its messages
    string(FIND "${message}" "${expected}" at)
    if(code EQUAL 0 OR at LESS 0)
        message(FATAL_ERROR "bad table ${index} (${lines}) was not refused with \"${expected}\": ${message}")
    endif()
endforeach()
message(STATUS "${index} bad tables refused, the sound one made")
