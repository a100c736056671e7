#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots of both windows under a private X server with IceWM: the splash window
# and the main window after a skip and an answer, at 1x, at Qt's scale factor 2, and in a dark colour
# scheme (qt6ct's "darker").
# Usage: tools/take_screenshots.sh [BUILD_DIR]   (default: build); writes docs/screenshots/*.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out="$here/docs/screenshots"
mkdir -p "$out"
# shellcheck source=xsession.sh
source "$here/tools/xsession.sh"
# shellcheck source=sessionbus.sh
source "$here/tools/sessionbus.sh"

pid=
config=$(mktemp -d "${TMPDIR:-/tmp}/elifba-screenshots.XXXXXX")
stop_all() {
    stop_processes "$pid"
    pid=
    xsession_stop
    sessionbus_stop
    rm -rf "$config"
}
trap stop_all EXIT
# The desktop's session bus stays out of the pictures' way.
sessionbus_start "$config/bus"

# A dark colour scheme as a learner may have set it with qt6ct.
mkdir -p "$config/dark/qt6ct"
cat >"$config/dark/qt6ct/qt6ct.conf" <<INI
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
INI

# middle FORM CONTROL: the middle of a control in device pixels, as the program lays it out here.
middle() {
    "$build/tools/layout_places" "$1" 2>/dev/null | awk -v name="$2" '$1 == name { print $2 + int($4 / 2), $3 + int($5 / 2) }'
}

click() { # WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.5
}

run() { # SCREEN_SIZE SCALE SCHEME SPLASH_FILE MAIN_FILE
    xsession_start "$1" icewm
    export QT_SCALE_FACTOR=$2 QT_QPA_PLATFORM=xcb
    if [ "$3" = dark ]; then
        export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$config/dark"
    fi
    local skip choice
    skip=$(middle form1 Image5)
    choice=$(middle form1 Image1)
    (cd "$build/app" && exec ./elifba) &
    pid=$!
    local splash main
    splash=$(xsession_wait_window 20 '^Tolvek$') || { echo "no splash window" >&2; exit 1; }
    sleep 0.5
    [ -n "$4" ] && import -window "$splash" "$out/$4"
    click "$splash" $((100 * $2)) $((300 * $2))
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || { echo "no main window" >&2; exit 1; }
    sleep 1
    # shellcheck disable=SC2086
    click "$main" $skip
    # shellcheck disable=SC2086
    click "$main" $choice
    import -frame -window "$main" "$out/$5"
    wmctrl -i -c "$main"
    wait "$pid" || true
    pid=
    unset QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME XDG_CONFIG_HOME
    xsession_stop
}

run 1280x1024 1 default splash.png main.png
run 2560x2048 2 default "" main-2x.png
run 1280x1024 1 dark splash-dark.png main-dark.png
ls -l "$out"
