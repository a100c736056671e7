# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The README speaks to learners and teachers in at most MOST lines; what a developer needs, and the
# details a teacher looks up, go into docs/.
#
#   cmake -DREADME=README.md -DMOST=130 -P readme_length.cmake

cmake_minimum_required(VERSION 3.25)
file(READ "${README}" text)
string(REGEX MATCHALL "\n" line_ends "${text}")
list(LENGTH line_ends lines)
if(lines GREATER MOST)
    message(FATAL_ERROR "${README} has ${lines} lines, more than ${MOST}: move the details into docs/")
endif()
