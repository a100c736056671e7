# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the shipped recordings' loudness into the program, from the manifest the recording tool writes
# (NAME, samples, rate, loudness in dBFS; the tool levels every name to one loudness, so the first line
# gives it). Run as cmake -DMANIFEST=… -DOUTPUT=… -P shippedloudness.cmake; writes only on a change.
file(STRINGS "${MANIFEST}" lines LIMIT_COUNT 1)
list(GET lines 0 first)
string(REPLACE "\t" ";" fields "${first}")
list(LENGTH fields count)
if(NOT count EQUAL 4)
    message(FATAL_ERROR "${MANIFEST}: a line of other than four fields: ${first}")
endif()
list(GET fields 3 loudness)
if(NOT loudness MATCHES "^-?[0-9]+(\\.[0-9]+)?$")
    message(FATAL_ERROR "${MANIFEST}: no loudness in ${first}")
endif()
set(code "// Made by src/media/shippedloudness.cmake from the recording tool's manifest.
#include \"media/shippedloudness.h\"

double shippedLoudnessDb()
{
    return ${loudness};
}
")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL code)
    file(WRITE "${OUTPUT}" "${code}")
endif()
