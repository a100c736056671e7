#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started and closed at once, many times, under a private X server with IceWM: the splash
# window is closed as its close box does a moment after it appears, while the sound is still warming up
# in the background, and every run ends with status 0 and no warning from the libraries. A fault at the end of the process
# that shows once in twenty runs escapes RUNS runs with a chance of 0.95^RUNS.
# Usage: tst_quick_close.sh APP_DIR RUNS
set -euo pipefail

app_dir=$(cd "$1" && pwd)
runs=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../programtest.sh
source "$here/../programtest.sh"

require_tools Xvfb icewm xdotool wmctrl

begin_program_test quick-close 1280x1024 icewm

for run in $(seq "$runs"); do
    xsession_restart_crashed_wm "before run $run" || fail "IceWM starts again (run $run)"
    : >"$work/elifba.log"
    (cd "$app_dir" && exec env QT_QPA_PLATFORM=xcb ./elifba) >"$work/elifba.log" 2>&1 &
    pid=$!
    splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears (run $run)"
    sleep 0.05
    wmctrl -i -c "$splash"
    status=0
    program_ended "$program_end_seconds" || status=$?
    if [ $status -eq 124 ] && xsession_wm_crashed; then
        # IceWM itself crashes now and then under so many windows on a loaded machine, and the close
        # asked of it goes with it: asked again of a new one.
        xsession_restart_crashed_wm "at run $run" || fail "IceWM starts again (run $run)"
        # By now the splash may have handed over by itself: whichever window of the program is up. With
        # none, the program is stuck without one, which the stacks below show.
        if window=$(xsession_wait_window 20 '^Tolvek'); then
            xsession_wm_manages 30 "$window" || fail "IceWM started again takes the program's window in (run $run)"
            wmctrl -i -c "$window"
            status=0
            program_ended "$program_end_seconds" || status=$?
        fi
    fi
    [ $status -ne 124 ] || programtest_explain_stuck >&2 # still running: where it is stuck
    [ $status -eq 0 ] || fail "closed at once, the program ends with status 0 (run $run: status $status)"
    if grep -E 'GLib|assertion' "$work/elifba.log"; then
        fail "closed at once, the program ends without a warning from the libraries (run $run)"
    fi
done
ok "started and closed at once, $runs runs end with status 0 and no warning from the libraries"

echo "$passed passed, 0 failed"
