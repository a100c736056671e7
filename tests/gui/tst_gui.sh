#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a person uses it: the real built program, started from its folder under a private X
# server with IceWM, driven with xdotool and checked in screenshots of the screen.
# Usage: tst_gui.sh APP_DIR HOME_PAGE_URL LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
home_page=$2
layout_places=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"
# shellcheck source=drillwalk.sh
source "$here/drillwalk.sh"

require_tools Xvfb icewm xdotool wmctrl xprop xwininfo import convert identify md5sum
[ -x "$app_dir/elifba" ] && [ -d "$app_dir/resimler" ] || {
    echo "no program with its pictures in $app_dir" >&2
    exit 1
}

screen_size=1280x1024
begin_program_test gui "$screen_size" icewm
watcher=
end_test() { stop_processes "$watcher"; }

# A stand-in browser: xdg-open, first on the program's PATH, writes down the address it was given.
mkdir -p "$work/bin" "$work/empty"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

start_program() { # PATH for the program
    : >"$work/elifba.log"
    (cd "$app_dir" && exec env PATH="$1" QT_QPA_PLATFORM=xcb ./elifba) >"$work/elifba.log" 2>&1 &
    pid=$!
}

splash_places || fail "the splash window's places"
main_places || fail "the main window's places"

# --- 1. Splash, hand-over by a click, answers and skips, the link, closing the main window. ---
drill_patience=20 drill_window_wait=20 drill_opened="$work/opened"
drill_on_splash() {
    local x w
    read -r x _ w _ <<<"$(geometry_of "$1")"
    [ "$x" -eq $(((${screen_size%x*} - w) / 2)) ] || fail "the splash window is centred across the screen (x $x)"
    xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_SPLASH ||
        fail "the splash window is a splash screen to the window manager (no frame, no taskbar button)"
    [ -z "$(xdotool search --name 'Tolvek - Elifba' 2>/dev/null)" ] || fail "no main window before the hand-over"
    ok "the splash window is centred, a splash screen to the window manager, without the main window"
}
drill_on_main() {
    local functions
    xprop -id "$1" WM_NORMAL_HINTS | grep -q "minimum size: ${main_size% *} by ${main_size#* }" &&
        xprop -id "$1" WM_NORMAL_HINTS | grep -q "maximum size: ${main_size% *} by ${main_size#* }" ||
        fail "the main window cannot be resized"
    functions=$(xprop -id "$1" _MOTIF_WM_HINTS | awk -F'[=,]' '{print $3}')
    [ $((functions & 0x20)) -ne 0 ] && [ $((functions & 0x18)) -eq 0 ] ||
        fail "the main window has a close box and neither minimise nor maximise (functions $functions)"
    ok "the main window is fixed in size, with a close box only"
}
start_program "$work/bin:$PATH"
walk_drill "$app_dir" "$home_page"

# --- 2. Closing the splash window before the hand-over. ---
start_program "$work/bin:$PATH"
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears again"
rm -f "$work/main-seen"
(while kill -0 "$pid" 2>/dev/null; do
    xdotool search --name 'Tolvek - Elifba' >/dev/null 2>&1 && touch "$work/main-seen"
    sleep 0.05
done) &
watcher=$!
wmctrl -i -c "$splash"
status=0
program_ended "$program_end_seconds" || status=$?
wait "$watcher" 2>/dev/null || true
watcher=
[ $status -eq 0 ] || fail "closing the splash window ends the program with status 0 (status $status)"
[ ! -e "$work/main-seen" ] || fail "the main window never appears"
ok "closing the splash window before the hand-over ends the program without the main window"

# --- 3. No browser to be had: a message, and the drill goes on. ---
start_program "$work/empty"
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears a third time"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over, a third time"
settled_shot "$main" || fail "the main window finishes drawing"
before="$(counts) $(region $diamond)"
# shellcheck disable=SC2086
click "$main" $link
box=$(xsession_wait_window 10 '^Elifba$') || fail "a message box tells that no browser could be started"
kill -0 "$pid" 2>/dev/null || fail "the program goes on while the message is shown"
wmctrl -i -c "$box"
no_window_named 10 '^Elifba$' || fail "the message box closes"
settled_shot "$main" || fail "the main window finishes drawing after the message"
[ "$(counts) $(region $diamond)" = "$before" ] || fail "the failed link leaves the turn and the counts alone"
before=$(counts)
# shellcheck disable=SC2086
click "$main" $skip_picture
wait_for_counts_other_than "$main" "$before" 20 || fail "the drill goes on after the message"
ok "without a browser the link shows a message, and the drill goes on"
ends_on_close "$main" "closing the main window ends the program with status 0"

echo "$passed passed, 0 failed"
