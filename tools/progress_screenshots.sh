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
# shellcheck source=screenshotsession.sh
source "$here/tools/screenshotsession.sh"

run() { # SCREEN_SIZE SCALE SCHEME FILE [PREVIEW_OPTIONS]
    screenshot_desktop_start "$1" "$2" "$3"
    "$build/tools/progress_preview" "${@:5}" &
    pid=$!
    local window
    window=$(xsession_wait_window 20 'İlerleme') || { echo "no progress window" >&2; exit 1; }
    sleep 1
    import -frame -window "$window" "$out/$4"
    screenshot_desktop_stop
}

run 1366x768 1 default progress.png
run 2732x1536 2 default progress-2x.png
run 1366x768 1 dark progress-dark.png
run 1366x768 1 default progress-forms.png --forms
ls -l "$out"/progress*.png
