#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Both windows on the screens learners have, with the real program under a private X server with IceWM:
# a school laptop at 1x and 125 %, full HD at 150 %, 1440p at 200 % (also with a task bar that leaves an
# odd number of rows free), 720p and 4K at 250 % (the desktop's scale given as Xft.dpi). The
# frames of the splash and of the main window lie wholly inside the free area, above the panel; clicks on
# the skip picture and on a choice picture at their places on that screen count. On 1280 x 1024 at 1x
# both windows are as they always were.
# Usage: tst_screens.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl xprop xwininfo import convert md5sum

begin_program_test screens

start_program() {
    : >"$work/elifba.log"
    (cd "$app_dir" && exec env QT_QPA_PLATFORM=xcb ./elifba) \
        >"$work/elifba.log" 2>&1 &
    pid=$!
}

client_of() { geometry_of "$1"; }

frame_of() { # WINDOW: "X Y W H" of the window with its frame
    local x y w h left right top bottom
    read -r x y w h <<<"$(client_of "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' '{gsub(",", ""); print $2}')"
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((w + ${left:-0} + ${right:-0})) $((h + ${top:-0} + ${bottom:-0}))"
}

near_size() { # "W H" "W H": the same size, give or take the pixel of rounding to device pixels
    local w1 h1 w2 h2
    read -r w1 h1 <<<"$1"
    read -r w2 h2 <<<"$2"
    [ $((w1 - w2)) -ge -1 ] && [ $((w1 - w2)) -le 1 ] && [ $((h1 - h2)) -ge -1 ] && [ $((h1 - h2)) -le 1 ]
}

inside_free_area() { # X Y W H: true when that rectangle lies wholly in the free area
    [ "$1" -ge "$free_x" ] && [ "$2" -ge "$free_y" ] &&
        [ $(($1 + $3)) -le $((free_x + free_w)) ] && [ $(($2 + $4)) -le $((free_y + free_h)) ]
}

# placed WINDOW SIZE: true once the window with its frame is that size (give or take a pixel) and lies in
# the free area; sets x y w h to where it is, so that a failure tells where it stayed. The window manager
# frames and moves a window after it is shown, later on a loaded machine.
placed() {
    local deadline=$((SECONDS + 10))
    until read -r x y w h <<<"$(frame_of "$1")" && near_size "$w $h" "$2" && inside_free_area "$x" "$y" "$w" "$h"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

shot_changes() { # WINDOW X Y W H SECONDS: true once that part of the window differs from $before
    local deadline=$((SECONDS + $6))
    while [ $SECONDS -lt $deadline ]; do
        import -window "$1" "$work/shot.png"
        [ "$(region_of "$work/shot.png" "$2" "$3" "$4" "$5")" != "$before" ] && return 0
        sleep 0.1
    done
    return 1
}

# screen SIZE DPI [PANEL]: one desktop, the program from start to close. PANEL sets the height of IceWM's
# task bar monitors, and so of the task bar: 40 leaves 1399 rows free on a 1440-row screen, a free area
# that Qt rounds up at 2x.
screen() {
    local size=$1 dpi=$2 what="$1 at Xft.dpi $2${3:+ with a ${3}-pixel task bar graph}" splash main x y w h
    mkdir -p "$work/icewm"
    echo "TaskBarGraphHeight=${3:-20}" >"$work/icewm/preferences"
    ICEWM_PRIVCFG="$work/icewm" xsession_start "$size" icewm || fail "a private X server with IceWM ($what)"
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
    read -r free_x free_y free_w free_h _ <<<"$(xprop -root _NET_WORKAREA | awk -F' = ' '{gsub(",", ""); print $2}')"

    places form2 || fail "the splash window's places ($what)"
    local splash_size=${place[window]} splash_picture
    splash_picture=$(middle Image1)
    start_program
    splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears ($what)"
    placed "$splash" "$splash_size" || true # the checks below tell what is wrong
    near_size "$w $h" "$splash_size" || fail "the splash window is $splash_size as laid out for this screen (is $w x $h; $what)"
    inside_free_area "$x" "$y" "$w" "$h" ||
        fail "the splash window ($w x $h at $x, $y) lies inside the free area ($free_w x $free_h at $free_x, $free_y; $what)"
    if [ "$size $dpi" = "1280x1024 96" ]; then
        [ "${place[scale]}" = 1.000000 ] && [ "$w $h" = "$splash_size" ] &&
            [ "$x $y" = "$((free_x + (free_w - w) / 2)) $((free_y + (free_h - h) / 2))" ] ||
            fail "on 1280 x 1024 the splash window is at full size, $splash_size, centred in the free area (is $w x $h at $x, $y)"
    fi
    ok "the splash window, $w x $h at $x, $y, lies inside the free area ($what)"

    # Within the picture, above the credits.
    read -r x y <<<"$splash_picture"
    click "$splash" "$x" $((y / 2))
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "a click on the splash picture hands over ($what)"
    places form1 || fail "the main window's places ($what)"
    # Until the window manager has framed it and it has taken its place.
    local deadline=$((SECONDS + 10))
    until read -r x y w h <<<"$(client_of "$main")" && near_size "$w $h" "${place[window]}" &&
        [ -n "$(xprop -id "$main" _NET_FRAME_EXTENTS | grep -o '= .*')" ] || [ $SECONDS -ge $deadline ]; do
        sleep 0.1
    done
    near_size "$w $h" "${place[window]}" || fail "the main window is ${place[window]} as laid out for this screen (is $w x $h; $what)"
    local framed
    read -r _ _ w h <<<"$(frame_of "$main")"
    framed="$w $h"
    placed "$main" "$framed" || true # the check below tells where it stayed
    inside_free_area "$x" "$y" "$w" "$h" ||
        fail "the main window with its frame ($w x $h at $x, $y) lies inside the free area ($free_w x $free_h at $free_x, $free_y; $what)"
    if [ "$size $dpi" = "1280x1024 96" ]; then
        read -r _ _ w h <<<"$(client_of "$main")"
        [ "${place[scale]}" = 1.000000 ] && [ "$w $h" = "${place[window]}" ] ||
            fail "on 1280 x 1024 the main window is at full size, ${place[window]} (is $w x $h)"
        read -r x y w h <<<"$(frame_of "$main")"
        [ $((x + w / 2)) -eq $((free_x + free_w / 2)) ] && [ $((y + h / 2)) -eq $((free_y + free_h / 2)) ] ||
            fail "on 1280 x 1024 the main window's frame is centred in the free area ($w x $h at $x, $y)"
        xprop -id "$main" WM_CLASS | grep -q '"org.tolvek.Elifba"$' ||
            fail "the main window's class is org.tolvek.Elifba, the desktop entry's StartupWMClass ($(xprop -id "$main" WM_CLASS))"
    fi
    ok "the main window with its frame, $w x $h at $x, $y, lies inside the free area ($what)"

    # The count as drawn: a window just shown may not be yet, and its first drawing is no count.
    settled_shot "$main" || fail "the main window finishes drawing ($what)"
    # shellcheck disable=SC2086
    before=$(region_of "$work/shot.png" ${place[Label6]})
    # shellcheck disable=SC2046
    click "$main" $(middle Image5)
    # shellcheck disable=SC2086
    shot_changes "$main" ${place[Label6]} 20 || fail "a click on the skip picture counts a blank ($what)"
    ok "a click on the skip picture at its place counts a blank ($what)"

    sleep 0.6 # a click of its own, not the second half of a double click
    local right wrong
    # shellcheck disable=SC2086
    right=$(region_of "$work/shot.png" ${place[Label2]})
    # shellcheck disable=SC2086
    wrong=$(region_of "$work/shot.png" ${place[Label3]})
    # shellcheck disable=SC2046
    click "$main" $(middle Image1)
    deadline=$(deadline_after 20)
    while [ $SECONDS -lt $deadline ]; do
        import -window "$main" "$work/shot.png"
        # shellcheck disable=SC2086
        [ "$(region_of "$work/shot.png" ${place[Label2]})" != "$right" ] && break
        # shellcheck disable=SC2086
        [ "$(region_of "$work/shot.png" ${place[Label3]})" != "$wrong" ] && break
        sleep 0.1
    done
    [ $SECONDS -lt $deadline ] || fail "a click on the left choice picture counts an answer ($what)"
    ok "a click on a choice picture at its place counts an answer ($what)"

    ends_on_close "$main" "closing the main window ends the program with status 0 ($what)"
    xsession_stop
}

screen 1280x1024 96
screen 1366x768 96
screen 1366x768 120
screen 1920x1080 144
screen 2560x1440 192
screen 2560x1440 192 40
screen 1280x720 240
screen 3840x2160 240

echo "$passed passed, 0 failed"
