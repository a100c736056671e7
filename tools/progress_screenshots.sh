#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the progress window on a made-up learner (tools/progress_preview) under a private X server
# with IceWM: at 1x on a 1366 x 768 screen, at Qt's scale factor 2 on the same screen's double, in a dark
# colour scheme (qt6ct's "darker"), and with all four forms of the letters.
# Usage: tools/progress_screenshots.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, docs/screenshots);
# writes progress.png, progress-2x.png, progress-dark.png and progress-forms.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
# shellcheck source=xsession.sh
source "$here/tools/xsession.sh"
# shellcheck source=sessionbus.sh
source "$here/tools/sessionbus.sh"

pid=
config=$(mktemp -d "${TMPDIR:-/tmp}/elifba-progress-screenshots.XXXXXX")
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

mkdir -p "$config/dark/qt6ct"
cat >"$config/dark/qt6ct/qt6ct.conf" <<INI
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
INI

run() { # SCREEN_SIZE SCALE SCHEME FILE [PREVIEW_OPTIONS]
    xsession_start "$1" icewm
    export QT_SCALE_FACTOR=$2 QT_QPA_PLATFORM=xcb
    if [ "$3" = dark ]; then
        export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$config/dark"
    fi
    "$build/tools/progress_preview" "${@:5}" &
    pid=$!
    local window
    window=$(xsession_wait_window 20 'İlerleme') || { echo "no progress window" >&2; exit 1; }
    sleep 1
    import -frame -window "$window" "$out/$4"
    stop_processes "$pid"
    pid=
    unset QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME XDG_CONFIG_HOME
    xsession_stop
}

run 1366x768 1 default progress.png
run 2732x1536 2 default progress-2x.png
run 1366x768 1 dark progress-dark.png
run 1366x768 1 default progress-forms.png --forms
ls -l "$out"/progress*.png
