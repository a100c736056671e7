#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The emulator of the Windows build's tests (CMAKE_CROSSCOMPILING_EMULATOR): runs a Qt Test program
# under Wine and prints its report, which does not reach Wine's standard output otherwise.
set -uo pipefail
report=$(mktemp "${TMPDIR:-/tmp}/elifba-qtest.XXXXXX")
wine "$@" -o "Z:$report,txt"
status=$?
cat "$report"
rm -f "$report"
exit $status
