#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the main window of the real program ends it with status 0 whatever other window of it is open,
# and every answer is in the progress file: right after an answer, with the progress window open, with its
# save dialog open, with a notice open. A progress file that cannot be read at the start is told in a box
# on top of the main window once the splash has handed over; the drill goes on and the close still ends it.
# Under a private X server with IceWM, a private D-Bus and private home and data folders.
# Usage: tst_closing.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl xprop xwininfo python3

begin_program_test closing 1280x1024 icewm
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"

run=0
start() { # ARGUMENTS...: a program with data folders of its own, its main window active
    run=$((run + 1))
    data=$work/data$run
    progress_file=$data/org.tolvek.Elifba/progress.json
    mkdir -p "$data/org.tolvek.Elifba"
    if [ -n "${corrupt:-}" ]; then printf '%s' "$corrupt" >"$progress_file"; fi
    (cd "$app_dir" && exec env XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/config$run" \
        XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb ./elifba "$@") >"$work/elifba.log" 2>&1 &
    pid=$!
    if [ -z "${corrupt:-}" ]; then
        hand_over "$*"
        return
    fi
    # The notice, not the main window, is active once it is shown.
    local splash
    splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears"
    # shellcheck disable=SC2086
    click "$splash" $splash_picture
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over shows the main window"
}
kept() { # the answers in the progress file
    python3 -c 'import json,sys; print(sum(i["asked"] for i in json.load(open(sys.argv[1]))["items"]))' \
        "$progress_file" 2>/dev/null || echo 0
}
kept_is() { [ "$(kept)" -eq "$1" ]; }
answer() { # clicks the top picture (which no notice covers), and waits until the answer is written
    local before
    before=$(kept)
    # shellcheck disable=SC2086
    xdotool mousemove --window "$main" ${choice_pictures[1]} click 1
    wait_until 15 kept_is $((before + 1)) || fail "an answer is written ($(kept) kept, not $((before + 1)))"
}
open_progress() { # the menu's last entry, İlerleme…; the window's id goes to $progress
    xdotool key F10
    menu_shown 20 || fail "F10 opens the menu"
    # Below the set's two entries, the five forms and Öğrenme.
    xdotool key --delay 80 Down Down Down Down Down Down Down Down Return
    progress=$(xsession_wait_window 20 '^İlerleme$') || fail "İlerleme… opens the progress window"
}
open_save_dialog() {
    into_window '^İlerleme$' key space || fail "Dışa aktar, the progress window's first button, takes a key"
    xsession_wait_window 20 'dışa aktar' >/dev/null || fail "Dışa aktar asks where to write"
}
stacked_above() { # UPPER LOWER: true if window UPPER lies above window LOWER
    xprop -root _NET_CLIENT_LIST_STACKING | python3 -c '
import sys
ids = [int(word.strip(","), 16) for word in sys.stdin.read().split("#")[1].split()]
upper, lower = int(sys.argv[1]), int(sys.argv[2])
sys.exit(0 if upper in ids and lower in ids and ids.index(upper) > ids.index(lower) else 1)' "$1" "$2"
}
centre_inside() { # INNER OUTER: true if the middle of window INNER lies inside window OUTER
    local ix iy iw ih ox oy ow oh
    read -r ix iy iw ih <<<"$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XYWIDTHEG]*=//p' | tr '\n' ' ')"
    read -r ox oy ow oh <<<"$(xdotool getwindowgeometry --shell "$2" | sed -n 's/^[XYWIDTHEG]*=//p' | tr '\n' ' ')"
    local cx=$((ix + iw / 2)) cy=$((iy + ih / 2))
    [ $cx -ge "$ox" ] && [ $cx -lt $((ox + ow)) ] && [ $cy -ge "$oy" ] && [ $cy -lt $((oy + oh)) ]
}
closes() { # WHAT ANSWERS: closing the main window ends the program with status 0, those answers kept
    ends_on_close "$main" "$1: closing the main window ends the program with status 0"
    [ "$(kept)" -eq "$2" ] || fail "$1: every answer is kept ($(kept) of $2)"
    ok "$1: closing the main window ends the program with status 0, its $2 answers kept"
}

# Right after an answer, before its write is due: the click reaches the program before the close, which
# comes through the window manager.
start --learn
# shellcheck disable=SC2086
xdotool mousemove --window "$main" ${choice_pictures[1]} click 1 && wmctrl -i -c "$main"
status=0
program_ended "$program_end_seconds" || status=$?
[ $status -eq 0 ] || fail "closed right after an answer, the program ends with status 0 (status $status)"
[ "$(kept)" -eq 1 ] || fail "closed right after an answer, the answer is kept ($(kept))"
ok "closed right after an answer, the program ends with status 0, the answer kept"

start --learn
answer
open_progress
closes "with the progress window open" 1

start --learn
answer
open_progress
open_save_dialog
closes "with the save dialog of Dışa aktar open" 1

# A notice: the export into a folder that is not there cannot be written.
start --learn
answer
open_progress
open_save_dialog
into_window 'dışa aktar' key ctrl+a || fail "the save dialog takes keys"
into_window 'dışa aktar' type "$work/yok/ilerleme.csv" || fail "the save dialog takes the file's name"
into_window 'dışa aktar' key Return || fail "the save dialog takes Return"
notice=$(xsession_wait_window 20 '^Elifba$') || fail "an export that cannot be written is told in a box"
grep -qF "yok/ilerleme.csv" "$work/elifba.log" || fail "the notice names the file"
closes "with a notice open" 1

# A progress file that cannot be read at the start.
unreadable='{"format": 1, "items": [{"letter": "elif"'
corrupt=$unreadable
start --learn
corrupt=
notice=$(xsession_wait_window 20 '^Elifba$') || fail "a progress file that cannot be read is told in a box"
no_window_named 10 '^Tolvek$' || fail "the splash has handed over before the notice"
wait_until 10 stacked_above "$notice" "$main" || fail "the notice lies above the main window"
centre_inside "$notice" "$main" || fail "the notice lies over the main window"
aside=$(find "$data/org.tolvek.Elifba" -name 'progress.json.corrupt-*')
[ "$(cat "$aside")" = "$unreadable" ] || fail "the unreadable file is moved aside as it was"
# The drill goes on beside the notice: a click on a picture of the main window answers.
answer
closes "with the notice of an unreadable progress file open" 1

echo "$passed passed, 0 failed"
