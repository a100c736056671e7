#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a native Wayland client: under weston, whose X11 back end draws its output into a window
# of a private X server so that xdotool can click there. The splash window shows, a click on it hands
# over, a click on a choice picture is counted, closing the main window ends the program with status 0,
# and the windows tell the compositor the desktop entry's name, org.tolvek.Elifba, as their app_id.
# Usage: tst_wayland.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb weston xdotool xwininfo import convert md5sum

begin_program_test wayland 1280x1024
compositor=
end_test() { stop_processes "$pid" "$compositor"; }
export WAYLAND_DISPLAY=elifba-test QT_QPA_PLATFORM=wayland

# The output: a plain green desktop without a panel, so that a window is whatever is not green.
output_w=1200 output_h=1000 background='#00ff00'
cat >"$work/weston.ini" <<INI
[core]
shell=desktop-shell.so
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI

weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --width=$output_w --height=$output_h \
    --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
compositor=$!
deadline=$(deadline_after 20)
output=
until [ -n "$output" ] || [ $SECONDS -ge $deadline ]; do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] &&
        output=$(xwininfo -root -tree | awk '/Weston Compositor/ { print $1; exit }')
    sleep 0.1
done
[ -n "$output" ] || fail "weston shows its output in a window ($(cat "$work/weston.log"))"
ok "weston runs inside the X server"

# The cursor is drawn into the output: keep it in the corner, out of the pictures.
# The output's window lies at the top-left corner of the X screen, so its points are the screen's. Weston's
# X11 back end may leave the last input events unread until more come, so every move ends with small
# moves of a pixel that let it read what came before.
nudge() { # X Y
    local step
    for step in 1 0 1 0; do
        sleep 0.05
        xdotool mousemove "$1" $(($2 + step))
    done
}
park_pointer() {
    xdotool mousemove $((output_w - 2)) $((output_h - 2))
    nudge $((output_w - 2)) $((output_h - 2))
    sleep 0.2
}

# window_box: "X Y W H" of what is not desktop on the output; the corners where the pointer is parked or
# starts are painted over (a window's box is the same without a corner of it).
window_box() {
    import -window "$output" "$work/output.png"
    convert "$work/output.png" -fill "$background" \
        -draw "rectangle $((output_w - 64)),$((output_h - 64)) $output_w,$output_h" -draw "rectangle 0,0 63,63" \
        -bordercolor "$background" -border 1 -fuzz 1% -trim -format '%w %h %X %Y' info: 2>/dev/null |
        awk '{ x = $3; y = $4; sub(/^\+/, "", x); sub(/^\+/, "", y); print x - 1, y - 1, $1, $2 }'
}

wait_for_box() { # W H SECONDS: the window box once it has that size (give or take a pixel)
    local deadline box x y w h
    deadline=$(deadline_after "$3")
    while [ $SECONDS -lt $deadline ]; do
        box=$(window_box)
        read -r x y w h <<<"$box"
        if [ $((w - $1)) -ge -1 ] && [ $((w - $1)) -le 1 ] && [ $((h - $2)) -ge -1 ] && [ $((h - $2)) -le 1 ]; then
            echo "$box"
            return 0
        fi
        sleep 0.2
    done
    echo "$box"
    return 1
}

pointer_events() { grep -cE 'wl_pointer@[0-9]+\.(enter|motion)\(' "$work/protocol.log" || true; }
button_events() { grep -cE 'wl_pointer@[0-9]+\.button\(' "$work/protocol.log" || true; }
click_at() { # X Y on the output; clicks once the program has seen the pointer come there, until it sees the click
    local seen pressed deadline
    deadline=$(deadline_after 10)
    seen=$(pointer_events)
    xdotool mousemove "$1" "$2"
    nudge "$1" "$2"
    until [ "$(pointer_events)" -gt "$seen" ] || [ $SECONDS -ge $deadline ]; do nudge "$1" "$2"; done
    pressed=$(button_events)
    xdotool click 1
    nudge "$1" "$2"
    # Its press and release, once weston has read them; one that weston never passed on (none of the two
    # came) is clicked again.
    deadline=$(deadline_after 10)
    until [ "$(button_events)" -ge $((pressed + 2)) ] || [ $SECONDS -ge $deadline ]; do nudge "$1" "$2"; done
    if [ "$(button_events)" -eq "$pressed" ]; then
        echo "# the program saw no click at $1, $2 within 10 s: clicked again" >&2
        xdotool click 1
        nudge "$1" "$2"
    fi
}

# The places as the program lays them out on a screen where both windows fit at full size, as they do on
# this output; the places are the same whatever the platform. Asked of the X server, so that no other
# Wayland client comes before the program.
QT_QPA_PLATFORM=xcb places form2 || fail "the splash window's places"
read -r splash_w splash_h <<<"${place[window]}"
splash_picture=$(middle Image1)
QT_QPA_PLATFORM=xcb places form1 || fail "the main window's places"
read -r main_w main_h <<<"${place[window]}"
declare -A main_place
for name in "${!place[@]}"; do main_place[$name]=${place[$name]}; done
park_pointer

: >"$work/elifba.log"
# Under the sanitizers, without the leak check: the Wayland client libraries keep memory at the end whose
# allocations LeakSanitizer cannot trace back through them; the X11 tests check the same code for leaks.
(cd "$app_dir" && exec env WAYLAND_DEBUG=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./elifba) >"$work/elifba.log" 2>"$work/protocol.log" &
pid=$!
box=$(wait_for_box "$splash_w" "$splash_h" 20) || fail "the splash window shows on the output ($box)"
read -r x y _ _ <<<"$box"
app_ids=$(grep -o 'set_app_id("[^"]*")' "$work/protocol.log" | sort -u)
[ "$app_ids" = 'set_app_id("org.tolvek.Elifba")' ] || fail "the windows' app_id is org.tolvek.Elifba (they sent: $app_ids)"
ok "the splash window shows natively on Wayland with the app_id org.tolvek.Elifba"

read -r px py <<<"$splash_picture"
click_at $((x + px)) $((y + py / 2))
park_pointer
# The main window with the title bar and the thin frame Qt draws round it: wider and higher than the
# client area, the same frame left, right and below.
deadline=$(deadline_after 20)
while :; do
    box=$(window_box)
    read -r x y w h <<<"$box"
    [ "$w" -gt "$main_w" ] && [ "$w" -lt $((main_w + 40)) ] && [ "$h" -gt "$main_h" ] && [ "$h" -lt $((main_h + 80)) ] && break
    [ $SECONDS -lt $deadline ] ||
        { grep -E "wl_pointer@[0-9]+\.(enter|leave|button)" "$work/protocol.log" | head -8 >&2; fail "a click on the splash picture hands over to the main window ($box)"; }
    sleep 0.2
done
frame_left=$(((w - main_w) / 2)) frame_right=$(((w - main_w) / 2))
frame_top=$((h - main_h - frame_left))
client_x=$((x + frame_left)) client_y=$((y + frame_top))
ok "a click on the splash picture hands over to the main window"

counts() {
    import -window "$output" "$work/output.png"
    local name cx cy cw ch
    for name in Label2 Label3 Label6; do
        read -r cx cy cw ch <<<"${main_place[$name]}"
        region_of "$work/output.png" $((client_x + cx)) $((client_y + cy)) "$cw" "$ch"
    done | tr '\n' ' '
}
# Once the window has finished drawing them: the same counts twice in a row.
deadline=$(deadline_after 10)
before=$(counts)
until [ "$(counts)" = "$before" ] || [ $SECONDS -ge $deadline ]; do before=$(counts); done
read -r cx cy cw ch <<<"${main_place[Image1]}"
click_at $((client_x + cx + cw / 2)) $((client_y + cy + ch / 2))
park_pointer
deadline=$(deadline_after 20)
until [ "$(counts)" != "$before" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
read -r r0 w0 b0 <<<"$before"
read -r r1 w1 b1 <<<"$(counts)"
[ "$b1" = "$b0" ] && { [ "$r1" != "$r0" ] || [ "$w1" != "$w0" ]; } || fail "a click on a choice picture is counted as an answer"
ok "a click on a choice picture is counted as an answer"

# The close box of the title bar Qt draws: at its right end, in the middle of its height.
click_at $((x + w - frame_right - 14)) $((y + frame_top / 2))
status=0
program_ended "$program_end_seconds" || status=$?
[ $status -eq 0 ] || {
    grep -vE '^\[ *[0-9.]+\] ' "$work/protocol.log" | tail -40 >&2 # what the program said, without the protocol
    fail "closing the main window ends the program with status 0 (status $status)"
}
ok "closing the main window ends the program with status 0"

echo "$passed passed, 0 failed"
