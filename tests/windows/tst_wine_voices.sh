#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Sesler window of the Windows program under Wine with no input device (the Wine session's sound
# server is out of reach for this run): --voices opens it over the main window, Space on a row records
# nothing and the program goes on, no file is written, and closing the main window ends the program.
# Usage: tst_wine_voices.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../programtest.sh
source "$here/../programtest.sh"
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

[ -f "$app_dir/elifba.exe" ] || {
    echo "no Windows program in $app_dir" >&2
    exit 1
}
begin_program_test wine-voices
end_test() { wine_session_stop; }
wine_session_start "$work/session" || fail "a Wine session in a private X server"
splash_places || fail "the splash window's places"

# No sound server for this run: Wine finds no input device (and no output either).
(cd "$app_dir" && exec env PULSE_SERVER=unix:/nonexistent/elifba-no-server wine ./elifba.exe --voices) \
    >"$work/elifba.log" 2>&1 &
pid=$!
splash=$(xsession_wait_window 60 '^Tolvek$') || fail "the splash window appears"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 60 'Tolvek - Elifba') || fail "the hand-over shows the main window"
voices=$(xsession_wait_window 60 '^Sesler$') || fail "--voices opens the Sesler window over the main window"
for _ in 1 2 3; do xdotool windowactivate --sync "$voices" key space; done
kill -0 "$pid" 2>/dev/null || fail "the program goes on after Space with no input device"
own=$(find "$WINEPREFIX/drive_c/users" -path '*org.tolvek.Elifba/sesler' -type d 2>/dev/null | head -n1)
[ -z "$own" ] || [ -z "$(find "$own" -type f)" ] || fail "with no input device nothing is recorded ($own)"
ok "with no input device the Sesler window opens and Space records nothing"
wmctrl -i -c "$main"
status=0
program_ended 20 || status=$?
[ "$status" -eq 0 ] || fail "closing the main window ends the program with the Sesler window open (status $status)"
ok "closing the main window ends the program with the Sesler window open"
echo "$passed passed, 0 failed"
