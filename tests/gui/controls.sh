# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that click the real program, on Linux and under Wine: where the windows' controls
# lie, as the program lays them out on the current desktop (tools/layout_places, named by
# $layout_places), and screenshots with fingerprints of their parts. Screenshots go to $work/shot.png.
# It brings the program tests' own helpers (tests/programtest.sh) with it.

# shellcheck source=../programtest.sh
source "$(dirname "${BASH_SOURCE[0]}")/../programtest.sh"

# places FORM: reads the tool's lines into the array place[NAME]="X Y W H" (device pixels in the client
# area), with place[window]="W H" and place[frame]="LEFT TOP RIGHT BOTTOM".
declare -A place
places() {
    local name rest
    place=()
    while read -r name rest; do
        place[$name]=$rest
    done < <("$layout_places" "$1" 2>/dev/null)
    [ -n "${place[window]:-}" ] || return 1
}

# middle NAME: the middle of a control, "X Y".
middle() {
    local x y w h
    read -r x y w h <<<"${place[$1]}"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# splash_places: the splash window's size, a point of its picture above the credits, and the credits' row
# across the window.
splash_places() {
    local x y w h
    places form2 || return 1
    splash_size=${place[window]}
    read -r x y <<<"$(middle Image1)"
    splash_picture="$x $((y / 2))"
    read -r _ y _ h <<<"${place[Label1]}"
    credits="0 $y ${splash_size% *} $h"
}

# main_places: the main window's size, the middles of the pictures a learner clicks and of the centre
# label, the counts (each as high as the caption beside it, since the count labels overlap), the diamond
# of the four choice pictures, and where the feedback picture goes.
main_places() {
    local x y w h n x1 y1 x2 y2 row
    places form1 || return 1
    main_size=${place[window]}
    skip_picture=$(middle Image5)
    centre_label=$(middle Label1)
    choice_pictures=()
    x1=100000 y1=100000 x2=0 y2=0
    for n in 1 2 3 4; do
        choice_pictures+=("$(middle "Image$n")")
        read -r x y w h <<<"${place[Image$n]}"
        [ "$x" -lt $x1 ] && x1=$x
        [ "$y" -lt $y1 ] && y1=$y
        [ $((x + w)) -gt $x2 ] && x2=$((x + w))
        [ $((y + h)) -gt $y2 ] && y2=$((y + h))
    done
    diamond="$x1 $y1 $((x2 - x1)) $((y2 - y1))"
    link=$(middle Image7)
    # The link's last row, where it lies over the bottom choice picture.
    read -r x y w h <<<"${place[Image7]}"
    row=$((y + h - 1))
    read -r _ y1 _ _ <<<"${place[Image4]}"
    [ $row -ge "$y1" ] || return 1
    link_over_bottom_picture="$((x + w / 2)) $row"
    count_of() { # COUNT CAPTION
        local cx cy cw
        read -r cx cy cw _ <<<"${place[$1]}"
        read -r _ _ _ h <<<"${place[$2]}"
        echo "$cx $cy $cw $h"
    }
    right_count=$(count_of Label2 Label4)
    wrong_count=$(count_of Label3 Label5)
    blank_count=$(count_of Label6 Label8)
    read -r x y _ _ <<<"${place[Image6]}"
    feedback_at="$x $y"
}

# hand_over [WHAT]: clicks the splash window's picture once it appears (splash_places first), and waits
# for the main window to be shown and active; its id goes to $main.
hand_over() {
    local splash deadline what=${1:+ ($1)}
    xsession_restart_crashed_wm "before the hand-over$what" || fail "IceWM starts again$what"
    splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears$what"
    # shellcheck disable=SC2086
    click "$splash" $splash_picture
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over shows the main window$what"
    deadline=$(deadline_after 10)
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] || fail "the main window is active$what"
}

# menu_shown SECONDS: true once a menu of the program is on the screen: a window of its class that the
# window manager does not manage (override-redirect) and that is no tooltip.
menu_shown() {
    local deadline=$(deadline_after "$1") id
    while [ $SECONDS -lt $deadline ]; do
        for id in $(xdotool search --onlyvisible --class '^org\.tolvek\.Elifba$' 2>/dev/null); do
            xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
                ! xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 0
        done
        sleep 0.05
    done
    return 1
}

# active_window SECONDS REGEX: prints the id of the active window once its name matches: a window just
# shown takes keys only once it has the focus.
active_window() {
    local deadline=$(deadline_after "$1") id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool getactivewindow 2>/dev/null) && xdotool getwindowname "$id" 2>/dev/null | grep -qE "$2" &&
            echo "$id" && return 0
        sleep 0.05
    done
    return 1
}

no_window_named() { # SECONDS REGEX: true once no visible window has the name
    local deadline=$(deadline_after "$1")
    while [ $SECONDS -lt $deadline ]; do
        [ -z "$(xdotool search --onlyvisible --name "$2" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    return 1
}

click() { # WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# into_window REGEX COMMAND ARGS...: `xdotool COMMAND ARGS` (key or type) into the window of that name,
# looked up anew and made active first: on a busy machine a window just shown may still be replaced. The
# keys go to the active window, never with --window: xdotool sends each key's release with --window only
# while that window has the focus, so a key whose press closes the window (Return in a dialog) would stay
# held down in the X server and repeat into whatever window comes next.
into_window() {
    local regex=$1 command=$2 id deadline=$((SECONDS + 10))
    shift 2
    until id=$(xsession_wait_window 10 "$regex") && xdotool windowactivate --sync "$id" 2>/dev/null &&
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
    xdotool "$command" "$@"
}

shot() { # WINDOW: a screenshot of the window's client area
    import -window "$1" "$work/shot.png"
}

# settled_shot WINDOW: a screenshot once the window has finished drawing: two in a row agree, and it is
# not of one colour, as a window just shown is until the program has drawn it (on a loaded machine, for
# longer than two screenshots take).
settled_shot() {
    local deadline=$((SECONDS + 10)) previous=
    shot "$1"
    while [ $SECONDS -lt $deadline ]; do
        previous=$(md5sum <"$work/shot.png")
        sleep 0.1
        shot "$1"
        [ "$(md5sum <"$work/shot.png")" = "$previous" ] && ! one_colour "$work/shot.png" && return 0
    done
    return 1
}

one_colour() { # FILE: true if the picture is of one colour all over
    [ "$(convert "$1" -scale '32x32!' -format '%k' info:)" -eq 1 ]
}

region_of() { # FILE X Y W H: a fingerprint of that part of a screenshot
    convert "$1" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum | cut -d' ' -f1
}

region() { # X Y W H: a fingerprint of that part of the last screenshot
    region_of "$work/shot.png" "$@"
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

# doubled_columns FILE X Y W H: the share of that part's pixel columns that are the same as the next one
# from top to bottom while their other neighbours differ: the mark of a picture blown up by doubling its
# pixels, which shows it at every other column where the picture has detail (a share near 0.5), while a
# sharp picture shows it nowhere (flat stretches, alike in runs, do not count).
doubled_columns() {
    local w=$4 h=$5
    # Each column against the next: any difference in a column makes the pair unlike.
    convert "$1" -crop "${w}x${h}+$2+$3" +repage -depth 8 \
        \( -clone 0 -crop "$((w - 1))x${h}+1+0" +repage \) \( -clone 0 -crop "$((w - 1))x${h}+0+0" +repage \) \
        -delete 0 -compose difference -composite -colorspace gray -threshold 0 \
        -scale "$((w - 1))x1!" -threshold 0 -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { alike[$1 + 0] = ($0 ~ /#000000|gray\(0\)|black/) }
            END {
                n = 0
                for (x in alike) n++
                isolated = 0
                for (x = 0; x < n; x++)
                    if (alike[x] && (x == 0 || !alike[x - 1]) && (x == n - 1 || !alike[x + 1])) isolated++
                printf "%.3f\n", (n > 0 ? isolated / (n + 1) : 0)
            }'
}
