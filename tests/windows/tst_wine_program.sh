#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a person uses it, under Wine: started from its laid-out folder, clicked with
# xdotool and checked in screenshots, which stay in SHOTS_DIR. The same walk as the Linux program's
# (tests/gui/drillwalk.sh), at the places the host's layout_places gives on the same screen: Wine's
# windows are the X server's, framed by the same window manager, so the layout fits them alike, which
# the walk checks in both windows' sizes.
# Usage: tst_wine_program.sh APP_DIR SHOTS_DIR HOME_PAGE_URL LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
shots=$2
home_page=$3
layout_places=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../gui/drillwalk.sh
source "$here/../gui/drillwalk.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

[ -f "$app_dir/elifba.exe" ] && [ -d "$app_dir/resimler" ] || {
    echo "no Windows program with its pictures in $app_dir" >&2
    exit 1
}
begin_program_test wine
end_test() { wine_session_stop; }
mkdir -p "$shots"

# A stand-in browser: Wine hands web addresses on to the desktop's xdg-open, first on the PATH here,
# which writes down the address it was given.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

wine_session_start "$work/session" || fail "a Wine session in a private X server"
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"

drill_patience=20 drill_window_wait=60 drill_opened="$work/opened"
drill_keep() { cp "$work/shot.png" "$shots/$1.png"; }
(cd "$app_dir" && exec wine ./elifba.exe) >"$work/elifba.log" 2>&1 &
pid=$!
walk_drill "$app_dir" "$home_page"
echo "$passed passed, 0 failed"
