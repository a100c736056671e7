#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a person uses it, under Wine: started from its laid-out folder, clicked with
# xdotool and checked in screenshots, which stay in SHOTS_DIR.
# Usage: tst_wine_program.sh APP_DIR SHOTS_DIR HOME_PAGE_URL
set -euo pipefail

app_dir=$(cd "$1" && pwd)
shots=$2
home_page=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/xsession.sh
source "$here/../../tools/xsession.sh"
# shellcheck source=../programtest.sh
source "$here/../programtest.sh"
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

[ -f "$app_dir/elifba.exe" ] && [ -d "$app_dir/resimler" ] || {
    echo "no Windows program with its pictures in $app_dir" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/elifba-wine.XXXXXX")
pid=
cleanup() {
    xsession_stop_process "$pid"
    wine_session_stop
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots"
keep_shot() { cp "$work/shot.png" "$shots/$1.png"; }

# A stand-in browser: Wine hands web addresses on to the desktop's xdg-open, first on the PATH here,
# which writes down the address it was given.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

wine_session_start "$work/session" || fail "a Wine session in a private X server"
(cd "$app_dir" && exec wine ./elifba.exe) >"$work/elifba.log" 2>&1 &
pid=$!

splash=$(xsession_wait_window 60 '^Tolvek$') || fail "the splash window appears"
read -r _ _ w h <<<"$(geometry_of "$splash")"
[ "$w $h" = "938 713" ] || fail "the splash window is 938 x 713 (is $w x $h)"
sleep 1 # its credits travel on: it never stands still for a settled screenshot
shot "$splash"
keep_shot splash
ok "the splash window appears, 938 x 713"

click "$splash" 469 300
main=$(xsession_wait_window 60 'Tolvek - Elifba') || fail "a click on the splash picture shows the main window"
no_window_named 20 '^Tolvek$' || fail "the splash window hides at the hand-over"
read -r _ _ w h <<<"$(geometry_of "$main")"
[ "$w $h" = "726 727" ] || fail "the main window's client area is 726 x 727 (is $w x $h)"
settled_shot "$main" || fail "the main window finishes drawing"
keep_shot main
ok "a click hands over to the main window, 726 x 727"

turns_changed=0
before=$(counts)
turn=$(region $diamond)
# shellcheck disable=SC2086
click "$main" $skip_picture
wait_for_counts_other_than "$main" "$before" 20 || fail "a click on the skip picture changes a count"
read -r r0 w0 b0 <<<"$before"
read -r r1 w1 b1 <<<"$(counts)"
[ "$r1 $w1" = "$r0 $w0" ] && [ "$b1" != "$b0" ] || fail "the skip counts one blank and nothing else"
settled_shot "$main" || fail "the main window finishes drawing the new turn"
keep_shot after-skip
# shellcheck disable=SC2086
[ "$(region $diamond)" != "$turn" ] && turns_changed=$((turns_changed + 1))
ok "a click on the skip picture counts one blank"

for slot in 1 2 3 4; do
    before=$(counts)
    turn=$(region $diamond)
    # shellcheck disable=SC2086
    click "$main" ${choice_pictures[slot - 1]}
    wait_for_counts_other_than "$main" "$before" 20 || fail "a click on choice picture $slot changes a count"
    settled_shot "$main" || fail "the main window finishes drawing the new turn"
    read -r r0 w0 b0 <<<"$before"
    read -r r1 w1 b1 <<<"$(counts)"
    [ "$b1" = "$b0" ] || fail "an answer leaves the blank count alone"
    if [ "$r1" != "$r0" ] && [ "$w1" = "$w0" ]; then
        verdict=right
    elif [ "$w1" != "$w0" ] && [ "$r1" = "$r0" ]; then
        verdict=wrong
    else
        fail "an answer raises exactly one of the right and wrong counts"
    fi
    # shellcheck disable=SC2086
    [ "$(region $diamond)" != "$turn" ] && turns_changed=$((turns_changed + 1))
    keep_shot "after-choice-$slot"
    ok "a click on choice picture $slot is judged $verdict and counted"
done
# A new turn may by chance repeat the one before (1 in 164); two such repeats in five are not chance.
[ $turns_changed -ge 4 ] || fail "clicks deal new turns ($turns_changed of 5 changed the diamond)"
ok "every click deals a new turn ($turns_changed of 5 changed the diamond)"

shot "$main"
# shellcheck disable=SC2086
before="$(counts) $(region $diamond)"
# shellcheck disable=SC2086
click "$main" $link
deadline=$((SECONDS + 30))
until [ -s "$work/opened" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "$home_page" ] || fail "the link opens $home_page (got: $(cat "$work/opened" 2>/dev/null))"
sleep 1
shot "$main"
# shellcheck disable=SC2086
[ "$(counts) $(region $diamond)" = "$before" ] || fail "the link leaves the turn and the counts alone"
ok "the link opens the home page through Windows' handler of web addresses and leaves the drill alone"

ends_on_close "$main" "closing the main window ends the program with status 0"
ok "closing the main window ends the program with status 0"
echo "$passed passed, 0 failed"
