#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Both windows at Qt's scale factor 2, with the real program under a private X server with IceWM: the
# window picture, the skip button, the feedback cards and the splash picture show the detail of a
# drawing at that scale, or are scaled smoothly, not their 1x pixels doubled (a doubled picture has every
# other pixel column the same as the next where it has detail, a sharp one none), and the hand cursor is
# about as tall as the arrow.
# Usage: tst_sharp.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl xprop import convert identify

begin_program_test sharp
export QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb

# sharp WHAT FILE X Y W H: fails unless that part of the screenshot is sharp.
sharp() {
    local share doubled
    share=$(doubled_columns "$2" "$3" "$4" "$5" "$6")
    awk -v s="$share" 'BEGIN { exit !(s < 0.1) }' || fail "$1 is not pixel-doubled (doubled columns: $share)"
    echo "$1: doubled columns $share"
}

# A 2x desktop draws its own cursors at twice the size too.
xsession_start 2560x1600 icewm || fail "a private X server with IceWM"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xcursor.size:	48"

# The measure itself: the 1x splash picture blown up by pixel doubling shows half its columns doubled.
convert "$here/../../src/assets/pictures/splash.jpg" -crop 400x200+300+20 +repage -scale 200% "$work/doubled.png"
doubled=$(doubled_columns "$work/doubled.png" 0 0 800 400)
awk -v s="$doubled" 'BEGIN { exit !(s > 0.45) }' || fail "a pixel-doubled picture shows as one (doubled columns: $doubled)"
ok "the measure tells a pixel-doubled picture (doubled columns: $doubled)"

places form2 || fail "the splash window's places"
read -r splash_w splash_h <<<"${place[window]}"
(cd "$app_dir" && exec ./elifba) >"$work/elifba.log" 2>&1 &
pid=$!
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears"
# Once drawn (the credits travel below the picture, which stays).
picture="$((splash_w / 4)) $((splash_h / 50)) $((splash_w / 2)) $((splash_h * 3 / 4))"
deadline=$((SECONDS + 10)) drawn=
import -window "$splash" "$work/splash.png"
# shellcheck disable=SC2086
until drawn_before=$drawn && drawn=$(region_of "$work/splash.png" $picture) && [ "$drawn" = "$drawn_before" ] &&
    ! one_colour "$work/splash.png" || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
    import -window "$splash" "$work/splash.png"
done
# The brand word and the prints above the credits, the middle of the picture.
sharp "the splash picture" "$work/splash.png" $((splash_w / 4)) $((splash_h / 50)) $((splash_w / 2)) $((splash_h * 3 / 4))
ok "the splash picture is sharp at 2x"

xdotool mousemove --window "$splash" $((splash_w / 2)) $((splash_h / 3)) click 1
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over"
places form1 || fail "the main window's places"
settled_shot "$main" || fail "the main window finishes drawing"
# The arrow beside the pictures and the hand over the skip button: the program sets each once it has seen
# the pointer come, so the pointer goes to and fro until the two places show two cursors. Which reading
# is which does not matter to the comparison.
cursor_now() { /usr/bin/python3 "$here/cursor_height.py"; }
deadline=$(deadline_after 20)
while :; do
    xdotool mousemove --window "$main" 20 $((${place[window]#* } / 2))
    read -r arrow_cursor arrow <<<"$(cursor_now)"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$main" $(middle Image5)
    read -r hand_cursor hand <<<"$(cursor_now)"
    [ "$arrow_cursor" != "$hand_cursor" ] && break
    [ $SECONDS -lt $deadline ] || fail "the skip button shows another cursor than the window beside it"
    sleep 0.1
done
[ $((hand * 4)) -ge $((arrow * 3)) ] && [ $((hand * 3)) -le $((arrow * 4)) ] ||
    fail "the hand cursor is about as tall as the arrow (hand $hand, arrow $arrow pixels)"
ok "the hand cursor is about as tall as the arrow (hand $hand, arrow $arrow pixels)"

import -window "$main" "$work/main.png"
# shellcheck disable=SC2086
sharp "the skip button" "$work/main.png" ${place[Image5]}
# The painted address under the link, the brand word above it (its soft letters), and the curled corner
# of the page.
# shellcheck disable=SC2086
sharp "the painted address" "$work/main.png" ${place[Image7]}
read -r w h <<<"${place[window]}"
read -r lx ly lw _ <<<"${place[Image7]}"
sharp "the brand word" "$work/main.png" "$lx" $((ly - h * 130 / 727)) "$lw" $((h * 50 / 727))
sharp "the page curl" "$work/main.png" $((w * 5 / 6)) $((h * 5 / 6)) $((w / 6 - 2)) $((h / 6 - 2))
ok "the window picture and the skip button are sharp at 2x"

# The feedback card shown after an answer, at its own size in the layout.
read -r fx fy _ _ <<<"${place[Image6]}"
read -r card_w card_h <<<"$(identify -format '%w %h' "$app_dir/resimler/doğru.bmp")"
card="$fx $fy $((card_w * 2)) $((card_h * 2))"
# shellcheck disable=SC2086
no_card=$(region_of "$work/main.png" $card)
# shellcheck disable=SC2046
xdotool mousemove --window "$main" $(middle Image1) click 1
deadline=$(deadline_after 20)
# shellcheck disable=SC2086
until settled_shot "$main" && [ "$(region $card)" != "$no_card" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
cp "$work/shot.png" "$work/main.png"
sharp "the feedback card" "$work/main.png" "$fx" "$fy" $((card_w * 2)) $((card_h * 2))
ok "the feedback card is scaled smoothly at 2x"

ends_on_close "$main" "closing the main window ends the program with status 0"
echo "$passed passed, 0 failed"
