# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the GUI test, the screenshot tool and the window benchmark: a private X server on a display
# that Xvfb picks free itself, with or without a window manager, and torn down again by xsession_stop.
# IceWM is the window manager because it honours the windows' hints: a title bar with only a close box
# for the main window, no frame and no taskbar button for the splash.

xsession_fail() {
    echo "xsession: $*" >&2
    return 1
}

# xsession_start WIDTHxHEIGHT [icewm]: exports DISPLAY; XSESSION_DIR holds the logs.
xsession_start() {
    local size=$1 wm=${2:-} tries
    XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$XSESSION_DIR/display" \
        >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_XVFB=$!
    for tries in $(seq 100); do
        [ -s "$XSESSION_DIR/display" ] && break
        kill -0 "$XSESSION_XVFB" 2>/dev/null || xsession_fail "Xvfb did not start: $(cat "$XSESSION_DIR/xvfb.log")" || return 1
        sleep 0.1
    done
    [ -s "$XSESSION_DIR/display" ] || xsession_fail "Xvfb gave no display number" || return 1
    export DISPLAY=":$(head -n1 "$XSESSION_DIR/display")"
    XSESSION_WM=
    if [ "$wm" = icewm ]; then
        # A home of its own, so that no user settings of IceWM come in.
        HOME="$XSESSION_DIR" icewm >"$XSESSION_DIR/wm.log" 2>&1 &
        XSESSION_WM=$!
        for tries in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            sleep 0.1
        done
        xsession_fail "icewm did not come up: $(cat "$XSESSION_DIR/wm.log")" || return 1
    fi
}

# xsession_stop: safe under set -e and in an EXIT trap; a stopped process's status is no failure here.
xsession_stop_process() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
xsession_stop() {
    xsession_stop_process "${XSESSION_WM:-}"
    xsession_stop_process "${XSESSION_XVFB:-}"
    if [ -n "${XSESSION_DIR:-}" ]; then rm -rf "$XSESSION_DIR"; fi
    XSESSION_WM= XSESSION_XVFB= XSESSION_DIR=
}

# xsession_wait_window SECONDS REGEX: prints the id of the first visible window whose name matches.
xsession_wait_window() {
    local deadline=$((SECONDS + $1)) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.05
    done
    return 1
}
