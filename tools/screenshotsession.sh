# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the screenshot tools: a session bus of their own, a private X server with IceWM for each
# picture, and the colour schemes a learner may have. Needs $here (the checkout) before it is sourced.
# shellcheck shell=bash

# shellcheck source=xsession.sh
source "$here/tools/xsession.sh"
# shellcheck source=sessionbus.sh
source "$here/tools/sessionbus.sh"

pid=
screenshot_config=$(mktemp -d "${TMPDIR:-/tmp}/elifba-screenshots.XXXXXX")
screenshot_stop_all() {
    stop_processes "$pid"
    pid=
    xsession_stop
    sessionbus_stop
    rm -rf "$screenshot_config"
}
trap screenshot_stop_all EXIT
# The desktop's session bus stays out of the pictures' way.
sessionbus_start "$screenshot_config/bus"

# A dark colour scheme as a learner may have set it with qt6ct.
mkdir -p "$screenshot_config/dark/qt6ct"
cat >"$screenshot_config/dark/qt6ct/qt6ct.conf" <<INI
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
INI

# screenshot_desktop_start SCREEN_SIZE SCALE SCHEME: a fresh X server of that size, Qt at that scale,
# in the default or the dark scheme.
screenshot_desktop_start() {
    xsession_start "$1" icewm
    export QT_SCALE_FACTOR=$2 QT_QPA_PLATFORM=xcb
    if [ "$3" = dark ]; then
        export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$screenshot_config/dark"
    fi
}

screenshot_desktop_stop() {
    stop_processes "$pid"
    pid=
    unset QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME XDG_CONFIG_HOME
    xsession_stop
}
