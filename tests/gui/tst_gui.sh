#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a person uses it: the real built program, started from its folder under a private X
# server with IceWM, driven with xdotool and checked in screenshots of the screen.
# Usage: tst_gui.sh APP_DIR HOME_PAGE_URL
set -euo pipefail

app_dir=$(cd "$1" && pwd)
home_page=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/xsession.sh
source "$here/../../tools/xsession.sh"
# shellcheck source=../programtest.sh
source "$here/../programtest.sh"
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl xprop xwininfo import convert identify md5sum
[ -x "$app_dir/elifba" ] && [ -d "$app_dir/resimler" ] || {
    echo "no program with its pictures in $app_dir" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/elifba-gui.XXXXXX")
pid=
watcher=
cleanup() {
    xsession_stop_process "$watcher"
    xsession_stop_process "$pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT

# A stand-in browser: xdg-open, first on the program's PATH, writes down the address it was given.
mkdir -p "$work/bin" "$work/empty" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

start_program() { # PATH for the program
    : >"$work/elifba.log"
    (cd "$app_dir" && exec env -u BROWSER -u DEFAULT_BROWSER PATH="$1" HOME="$work/home" \
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb ./elifba) >"$work/elifba.log" 2>&1 &
    pid=$!
}

right_picture=$(picture_fingerprint "$app_dir/resimler/doğru.bmp")
wrong_picture=$(picture_fingerprint "$app_dir/resimler/yanlış.bmp")

xsession_start 1280x1024 icewm || fail "a private X server with IceWM"

# --- 1. Splash, hand-over by a click, answers and skips, the link, closing the main window. ---
start_program "$work/bin:$PATH"
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears"
read -r x _ w h <<<"$(geometry_of "$splash")"
[ "$w $h" = "938 713" ] || fail "the splash window is 938 x 713 (is $w x $h)"
[ "$x" -eq $(((1280 - 938) / 2)) ] || fail "the splash window is centred across the screen (x $x)"
xprop -id "$splash" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_SPLASH ||
    fail "the splash window is a splash screen to the window manager (no frame, no taskbar button)"
[ -z "$(xdotool search --name 'Tolvek - Elifba' 2>/dev/null)" ] || fail "no main window before the hand-over"
ok "the splash window appears, 938 x 713, centred, without the main window"

shot "$splash"
credits_before=$(region 0 584 938 113)
deadline=$((SECONDS + 5))
until [ "$(region 0 584 938 113)" != "$credits_before" ] || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
    shot "$splash"
done
[ "$(region 0 584 938 113)" != "$credits_before" ] || fail "the credits travel"
ok "the credits travel"

click "$splash" 469 300
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "a click on the splash picture shows the main window"
no_window_named 10 '^Tolvek$' || fail "the splash window hides at the hand-over"
read -r _ _ w h <<<"$(geometry_of "$main")"
[ "$w $h" = "726 727" ] || fail "the main window's client area is 726 x 727 (is $w x $h)"
xprop -id "$main" WM_NORMAL_HINTS | grep -q 'minimum size: 726 by 727' &&
    xprop -id "$main" WM_NORMAL_HINTS | grep -q 'maximum size: 726 by 727' ||
    fail "the main window cannot be resized"
functions=$(xprop -id "$main" _MOTIF_WM_HINTS | awk -F'[=,]' '{print $3}')
[ $((functions & 0x20)) -ne 0 ] && [ $((functions & 0x18)) -eq 0 ] ||
    fail "the main window has a close box and neither minimise nor maximise (functions $functions)"
ok "a click hands over to the main window: 726 x 727, fixed, close box only"

settled_shot "$main" || fail "the main window finishes drawing"
before=$(counts)
feedback_empty=$(feedback_region "$app_dir/resimler/doğru.bmp")
[ "$feedback_empty" != "$right_picture" ] && [ "$feedback_empty" != "$wrong_picture" ] ||
    fail "no feedback picture before the first answer"
turn=$(region $diamond)
turns_changed=0

# shellcheck disable=SC2086
click "$main" $skip_picture
wait_for_counts_other_than "$main" "$before" 5 || fail "a click on the skip picture changes a count"
read -r r0 w0 b0 <<<"$before"
read -r r1 w1 b1 <<<"$(counts)"
[ "$r1 $w1" = "$r0 $w0" ] && [ "$b1" != "$b0" ] || fail "the skip counts one blank and nothing else"
[ "$(feedback_region "$app_dir/resimler/doğru.bmp")" = "$feedback_empty" ] || fail "a skip shows no feedback picture"
# shellcheck disable=SC2086
[ "$(region $diamond)" != "$turn" ] && turns_changed=$((turns_changed + 1))
ok "a click on the skip picture counts one blank"

for slot in 1 2 3 4; do
    before=$(counts)
    # shellcheck disable=SC2086
    turn=$(region $diamond)
    # shellcheck disable=SC2086
    click "$main" ${choice_pictures[slot - 1]}
    wait_for_counts_other_than "$main" "$before" 5 || fail "a click on choice picture $slot changes a count"
    sleep 0.2
    shot "$main"
    read -r r0 w0 b0 <<<"$before"
    read -r r1 w1 b1 <<<"$(counts)"
    [ "$b1" = "$b0" ] || fail "an answer leaves the blank count alone"
    if [ "$r1" != "$r0" ] && [ "$w1" = "$w0" ]; then
        [ "$(feedback_region "$app_dir/resimler/doğru.bmp")" = "$right_picture" ] ||
            fail "a right answer shows the right-answer picture"
        verdict=right
    elif [ "$w1" != "$w0" ] && [ "$r1" = "$r0" ]; then
        [ "$(feedback_region "$app_dir/resimler/yanlış.bmp")" = "$wrong_picture" ] ||
            fail "a wrong answer shows the wrong-answer picture"
        verdict=wrong
    else
        fail "an answer raises exactly one of the right and wrong counts"
    fi
    # shellcheck disable=SC2086
    [ "$(region $diamond)" != "$turn" ] && turns_changed=$((turns_changed + 1))
    ok "a click on choice picture $slot is judged $verdict, counted and answered with its picture"
done
# A new turn may by chance repeat the one before (1 in 164); two such repeats in five are not chance.
[ $turns_changed -ge 4 ] || fail "clicks deal new turns ($turns_changed of 5 changed the diamond)"
ok "every click deals a new turn ($turns_changed of 5 changed the diamond)"

shot "$main"
before="$(counts) $(region $diamond)"
# shellcheck disable=SC2086
click "$main" $link
deadline=$((SECONDS + 10))
until [ -s "$work/opened" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
[ "$(cat "$work/opened" 2>/dev/null)" = "$home_page" ] || fail "the link opens $home_page (got: $(cat "$work/opened" 2>/dev/null))"
sleep 0.6 # a second click of its own, not the second half of a double click
# shellcheck disable=SC2086
click "$main" $link_over_bottom_picture
deadline=$((SECONDS + 10))
until [ "$(wc -l <"$work/opened")" -ge 2 ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
[ "$(wc -l <"$work/opened")" -eq 2 ] || fail "the link's row over the bottom picture opens the home page"
sleep 0.3
shot "$main"
[ "$(counts) $(region $diamond)" = "$before" ] || fail "the link leaves the turn and the counts alone"
ok "the link opens the home page through the desktop's browser and leaves the drill alone"

ends_on_close "$main" "closing the main window ends the program with status 0"
[ -z "$(xdotool search --onlyvisible --name 'Tolvek' 2>/dev/null)" ] || fail "no window is left"
ok "closing the main window ends the program"

# --- 2. Closing the splash window before the hand-over. ---
start_program "$work/bin:$PATH"
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears again"
rm -f "$work/main-seen"
(while kill -0 "$pid" 2>/dev/null; do
    xdotool search --name 'Tolvek - Elifba' >/dev/null 2>&1 && touch "$work/main-seen"
    sleep 0.05
done) &
watcher=$!
wmctrl -i -c "$splash"
status=0
program_ended 10 || status=$?
wait "$watcher" 2>/dev/null || true
watcher=
[ $status -eq 0 ] || fail "closing the splash window ends the program with status 0 (status $status)"
[ ! -e "$work/main-seen" ] || fail "the main window never appears"
ok "closing the splash window before the hand-over ends the program without the main window"

# --- 3. No browser to be had: a message, and the drill goes on. ---
start_program "$work/empty"
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears a third time"
click "$splash" 469 300
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over, a third time"
settled_shot "$main" || fail "the main window finishes drawing"
before="$(counts) $(region $diamond)"
# shellcheck disable=SC2086
click "$main" $link
box=$(xsession_wait_window 10 '^Elifba$') || fail "a message box tells that no browser could be started"
kill -0 "$pid" 2>/dev/null || fail "the program goes on while the message is shown"
wmctrl -i -c "$box"
no_window_named 10 '^Elifba$' || fail "the message box closes"
sleep 0.3
shot "$main"
[ "$(counts) $(region $diamond)" = "$before" ] || fail "the failed link leaves the turn and the counts alone"
before=$(counts)
# shellcheck disable=SC2086
click "$main" $skip_picture
wait_for_counts_other_than "$main" "$before" 5 || fail "the drill goes on after the message"
ok "without a browser the link shows a message, and the drill goes on"
ends_on_close "$main" "closing the main window ends the program with status 0"

echo "$passed passed, 0 failed"
