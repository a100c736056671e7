#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots of both windows under a private X server with IceWM: the splash window,
# the main window after a skip and an answer, and the main window again at Qt's scale factor 2.
# Usage: tools/take_screenshots.sh [BUILD_DIR]   (default: build); writes docs/screenshots/*.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out="$here/docs/screenshots"
mkdir -p "$out"
# shellcheck source=xsession.sh
source "$here/tools/xsession.sh"

pid=
stop_all() {
    xsession_stop_process "$pid"
    pid=
    xsession_stop
}
trap stop_all EXIT

# click WINDOW X Y: a left click at a point of the window's client area, in the layout's pixels.
click() {
    local scale=${QT_SCALE_FACTOR:-1}
    xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1
    sleep 0.5
}

run() { # SCREEN_SIZE SCALE SPLASH_FILE MAIN_FILE
    xsession_start "$1" icewm
    export QT_SCALE_FACTOR=$2 QT_QPA_PLATFORM=xcb
    (cd "$build/app" && exec ./elifba) &
    pid=$!
    local splash main
    splash=$(xsession_wait_window 20 '^Tolvek$') || { echo "no splash window" >&2; exit 1; }
    sleep 0.3
    [ -n "$3" ] && import -window "$splash" "$out/$3"
    click "$splash" 469 300
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || { echo "no main window" >&2; exit 1; }
    sleep 0.5
    click "$main" 360 552 # the skip picture
    click "$main" 160 276 # the left choice picture
    import -frame -window "$main" "$out/$4"
    wmctrl -i -c "$main"
    wait "$pid" || true
    pid=
    unset QT_SCALE_FACTOR
    xsession_stop
}

run 1280x1024 1 splash.png main.png
run 1700x1700 2 "" main-2x.png
ls -l "$out"
