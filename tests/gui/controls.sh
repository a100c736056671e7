# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that click the real program, on Linux and under Wine: where the main window's
# controls lie, and screenshots of a window with fingerprints of their parts. Screenshots go to
# $work/shot.png.

# Where the controls lie in the main window's client area, in pixels.
skip_picture="360 552"
choice_pictures=("160 276" "356 160" "564 276" "356 452")
link="352 380"
link_over_bottom_picture="352 392" # the one row where the link lies over the bottom choice picture
right_count="624 472 33 17"
wrong_count="624 496 33 17"
blank_count="624 520 33 17"
diamond="96 104 545 408"
feedback_at="312 584"

no_window_named() { # SECONDS REGEX: true once no visible window has the name
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -lt $deadline ]; do
        [ -z "$(xdotool search --onlyvisible --name "$2" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    return 1
}

click() { # WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

shot() { # WINDOW: a screenshot of the window's client area
    import -window "$1" "$work/shot.png"
}

settled_shot() { # WINDOW: a screenshot once the window has finished drawing (two in a row agree)
    local deadline=$((SECONDS + 10)) previous=
    shot "$1"
    while [ $SECONDS -lt $deadline ]; do
        previous=$(md5sum <"$work/shot.png")
        sleep 0.1
        shot "$1"
        [ "$(md5sum <"$work/shot.png")" = "$previous" ] && return 0
    done
    return 1
}

region() { # X Y W H: a fingerprint of that part of the last screenshot
    convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage rgb:- | md5sum | cut -d' ' -f1
}

picture_fingerprint() { # FILE
    convert "$1" rgb:- | md5sum | cut -d' ' -f1
}

feedback_region() { # FILE: the feedback picture's place at that picture's own size
    # shellcheck disable=SC2086
    region $feedback_at $(identify -format '%w %h' "$1")
}

counts() {
    # shellcheck disable=SC2086
    echo "$(region $right_count) $(region $wrong_count) $(region $blank_count)"
}

wait_for_counts_other_than() { # WINDOW COUNTS SECONDS
    local deadline=$((SECONDS + $3))
    while [ $SECONDS -lt $deadline ]; do
        shot "$1"
        [ "$(counts)" != "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

geometry_of() { # WINDOW: "X Y W H" of the client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
