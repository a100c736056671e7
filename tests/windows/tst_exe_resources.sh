#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Windows shows of elifba.exe without running it: a program of the desktop (no console window),
# the icon in every size up to 256 pixels, and the program's name and version in its properties.
# Usage: tst_exe_resources.sh PROGRAM VERSION OBJDUMP WINDRES
set -euo pipefail
program=$1 version=$2 objdump=$3 windres=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/elifba-resources.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=../programtest.sh
source "$(dirname "${BASH_SOURCE[0]}")/../programtest.sh"

"$objdump" -p "$program" >"$work/headers" || fail "the headers of elifba.exe can be read"
grep -Eq '^Subsystem[[:space:]]+00000002' "$work/headers" || fail "elifba.exe is a program of the desktop, without a console"
ok "elifba.exe opens no console window"

"$windres" -J coff -i "$program" -O rc >"$work/resources.rc" || fail "the resources of elifba.exe can be read"
icons=$(awk '/RT_GROUP_ICON/ { group = 1 } group && /Element no/ { count++ } END { print count + 0 }' "$work/resources.rc")
# The icon directory writes a width of 256 pixels as 0.
[ "$icons" -eq 6 ] && grep -qF '"\000\000\000\000", 1, 32' "$work/resources.rc" ||
    fail "the icon holds six pictures, up to 256 pixels (found $icons)"
ok "elifba.exe carries the icon in six sizes"

for value in "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" 'ProductName", "Elifba"' 'OriginalFilename", "elifba.exe"'; do
    grep -qF "VALUE \"$value" "$work/resources.rc" || fail "the properties show $value"
done
grep -q "FILEVERSION ${version//./, }, 0" "$work/resources.rc" || fail "the numeric file version is $version"
ok "the properties of elifba.exe show Elifba $version"
echo "$passed passed, 0 failed"
