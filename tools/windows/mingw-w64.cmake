# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 GCC, posix threading variant.
# ELIFBA_QT_PREFIX (cache variable or environment) names the cross-built Qt, searched like the
# mingw-w64 sysroot; the host's Qt in /usr supplies moc, uic and rcc.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ELIFBA_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ELIFBA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ELIFBA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ELIFBA_MINGW_TRIPLET}-windres)

if(NOT ELIFBA_QT_PREFIX AND DEFINED ENV{ELIFBA_QT_PREFIX})
    set(ELIFBA_QT_PREFIX "$ENV{ELIFBA_QT_PREFIX}")
endif()
# try_compile projects see the toolchain file again, but not the cache: hand the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ELIFBA_QT_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ELIFBA_MINGW_TRIPLET} ${ELIFBA_QT_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
