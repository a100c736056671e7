#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program, its zip and its installer (tools/windows/build.sh) and runs its tests
# under Wine: the Windows command layer and the drill's own tests built for Windows, the program as a
# person uses it, the installer and uninstaller, and the sound at a PulseAudio null sink.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$repo/tools/windows/build.sh"

# shellcheck source=../xsession.sh
source "$repo/tools/xsession.sh"
# shellcheck source=../sessionbus.sh
source "$repo/tools/sessionbus.sh"
# shellcheck source=../pulseserver.sh
source "$repo/tools/pulseserver.sh"
# shellcheck source=../../tests/windows/winesession.sh
source "$repo/tests/windows/winesession.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/elifba-windows-tests.XXXXXX")
trap 'wine_session_stop; sessionbus_stop; rm -rf "$work"' EXIT

step "Tests under Wine"
# The session, bus and search path of the Qt Test programs; the tests of the program make sessions of their
# own, each with its own bus.
sessionbus_start "$work/bus"
wine_session_start "$work"
wine_session_keep_server
gcc_runtime=$(dirname "$("$mingw_triplet-g++-posix" -print-file-name=libstdc++-6.dll)")
export WINEPATH="Z:$qt_prefix/bin;Z:$gcc_runtime;Z:/usr/$mingw_triplet/lib"
ctest --test-dir "$win_build" --output-on-failure --parallel "${ELIFBA_TEST_JOBS:-4}"
