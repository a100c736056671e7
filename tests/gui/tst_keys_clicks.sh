#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The keys, hearing the name again, and a long run of brisk clicks, with the real program under a private
# X server with IceWM. What the program opens is watched with strace: each answer loads its feedback
# picture from the folder, and each spoken name opens its recording.
# Usage: tst_keys_clicks.sh APP_DIR LAYOUT_PLACES [TURNS]
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
turns=${3:-200}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl xwininfo import convert md5sum strace
[ -x "$app_dir/elifba" ] || {
    echo "no program in $app_dir" >&2
    exit 1
}
# Tracing needs ptrace; a container may forbid it.
strace -f --seccomp-bpf -e trace=openat -o /dev/null true 2>/dev/null || {
    echo "strace cannot trace here (ptrace not permitted): skipped"
    exit 77
}

# The program runs under strace, which is $pid: the clean-up ends the program and whatever else strace
# follows, then strace.
begin_program_test keys 1280x1024 icewm
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"

feedback() { feedback_region "$app_dir/resimler/doğru.bmp"; }
# shellcheck disable=SC2086
turn() { region $diamond; }

# The opens the program made, from its trace.
answers_opened() { grep -cE 'resimler/(do|yanl)' "$work/trace" || true; }
# The drill's own open of each recording it is told to play, made as the turn is dealt or the name asked
# again; the sound thread opens the file once more, later, and on a loaded machine perhaps after the next
# turn's.
recording_opens() { grep -oE 'sesler/[^"]*\.wma", O_RDONLY\|O_CLOEXEC' "$work/trace" | sed 's/", .*$//' || true; }

wait_for_answers() { # COUNT SECONDS: true once that many feedback pictures have been opened
    local deadline=$((SECONDS + $2))
    while [ "$(answers_opened)" -lt "$1" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

settled() { settled_shot "$main"; }

: >"$work/elifba.log"
# LeakSanitizer cannot work under a tracer; the sanitizer build's leaks are the other program tests' to find.
(cd "$app_dir" && exec strace -f --seccomp-bpf -e trace=openat -o "$work/trace" \
    env XDG_RUNTIME_DIR= QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./elifba) >"$work/elifba.log" 2>&1 &
pid=$!
hand_over
settled || fail "the main window finishes drawing"

# --- 1. Keys do what the clicks do. ---
key_answers() { # KEY WHAT: the key answers, judged and counted as a click on that picture is
    local before picture_before turn_before opened
    before=$(counts)
    turn_before=$(turn)
    opened=$(answers_opened)
    xdotool key "$1"
    wait_for_answers $((opened + 1)) 20 || fail "$1 answers, as a click on $2 does"
    settled || fail "the window finishes drawing after $1"
    read -r r0 w0 b0 <<<"$before"
    read -r r1 w1 b1 <<<"$(counts)"
    [ "$b1" = "$b0" ] || fail "$1 leaves the blank count alone"
    { [ "$r1" != "$r0" ] && [ "$w1" = "$w0" ]; } || { [ "$w1" != "$w0" ] && [ "$r1" = "$r0" ]; } ||
        fail "$1 raises exactly one of the right and wrong counts"
    [ "$(answers_opened)" -eq $((opened + 1)) ] || fail "$1 answers once"
    [ "$(feedback)" != "$feedback_empty" ] || fail "$1 shows a feedback picture"
    [ "$(turn)" != "$turn_before" ] && turns_changed=$((turns_changed + 1))
    ok "$1 answers with $2, counted and answered with its feedback picture, as a click there"
}
feedback_empty=$(feedback)
turns_changed=0
key_answers Left "the left picture"
key_answers Up "the top picture"

# Space skips: the blank count and nothing else, as the skip picture's click.
before=$(counts)
verdict=$(feedback)
opened=$(answers_opened)
turn_before=$(turn)
xdotool key space
deadline=$(deadline_after 20)
until [ "$(counts)" != "$before" ] || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
    shot "$main"
done
settled || fail "the window finishes drawing after space"
read -r r0 w0 b0 <<<"$before"
read -r r1 w1 b1 <<<"$(counts)"
[ "$r1 $w1" = "$r0 $w0" ] && [ "$b1" != "$b0" ] || fail "space counts one blank and nothing else"
[ "$(feedback)" = "$verdict" ] && [ "$(answers_opened)" -eq "$opened" ] || fail "space leaves the last verdict"
[ "$(turn)" != "$turn_before" ] && turns_changed=$((turns_changed + 1))
ok "space skips the turn, as a click on the skip picture"
[ $turns_changed -ge 2 ] || fail "the keys deal new turns ($turns_changed of 3 changed the diamond)"

# The same key held down answers once: the X server repeats it, the program does not. R after it opens
# the name's recording once the program has handled every key before it, repeats and all.
before=$(answers_opened)
xdotool keydown Down
sleep 1.2
xdotool keyup Down
wait_for_answers $((before + 1)) 10 || fail "Down held for 1.2 s answers"
opens_before=$(recording_opens | wc -l)
xdotool key r
deadline=$(deadline_after 20)
until [ "$(recording_opens | wc -l)" -gt "$opens_before" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
[ "$(recording_opens | wc -l)" -gt "$opens_before" ] || fail "R after Down held opens the name's recording"
[ "$(answers_opened)" -eq $((before + 1)) ] ||
    fail "Down held for 1.2 s answers once (answered $(($(answers_opened) - before)) times)"
ok "Down held down answers once"

# --- 2. Hearing the name again, by R and by a click on the centre label. ---
# The name shown is the one whose recording the drill opened last: the turn waits for the learner, and
# nothing opens a recording meanwhile. R after HOW opens it once more, once the program has handled HOW:
# every open that HOW made lies before R's.
replay_opens_again() { # HOW WHAT
    local spoken opens_before screen_before
    settled || fail "the window finishes drawing"
    screen_before="$(counts) $(turn) $(feedback)"
    spoken=$(recording_opens | tail -n1)
    [ -n "$spoken" ] || fail "a recording was opened for the turn"
    opens_before=$(recording_opens | wc -l)
    $1
    xdotool key r
    deadline=$(deadline_after 20)
    until [ "$(recording_opens | wc -l)" -ge $((opens_before + 2)) ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    [ "$(recording_opens | tail -n +$((opens_before + 1)) | sort -u)" = "$spoken" ] ||
        fail "$2 opens the recording of the name shown ($spoken) again, and no other"
    settled || fail "the window finishes drawing after $2"
    [ "$(counts) $(turn) $(feedback)" = "$screen_before" ] || fail "$2 leaves the turn and the counts alone"
    ok "$2 opens $(printf "%b" "${spoken#sesler/}") again and leaves the turn and the counts alone"
}
press_r() { xdotool key r; }
# shellcheck disable=SC2086
click_centre() { click "$main" $centre_label; }
replay_opens_again press_r "R"
replay_opens_again click_centre "a click on the centre label"

# --- 3. Every click counts: answers at a brisk pace, different pictures 0.15-0.3 s apart, the same one
# never within 0.45 s, and never twice on one spot, as a hand does not. Each answer opens one feedback
# picture. ---
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
sleep_until() { # MS
    local wait=$(($1 - $(now_ms)))
    [ $wait -gt 0 ] && sleep "$(printf '0.%03d' "$wait")"
    return 0
}
last_on=(-100000 -100000 -100000 -100000)
clicks_on=(0 0 0 0)
previous=-100000
answered_before=$(answers_opened)
gaps=()
same_gaps=()
started=$(now_ms)
for ((i = 0; i < turns; i++)); do
    picture=$((RANDOM % 4))
    at=$((previous + 150 + RANDOM % 151))
    [ $at -ge $((last_on[picture] + 450)) ] || at=$((last_on[picture] + 450))
    sleep_until $at
    at=$(now_ms)
    [ $previous -lt 0 ] || gaps+=($((at - previous)))
    [ "${last_on[picture]}" -lt 0 ] || same_gaps+=($((at - last_on[picture])))
    read -r x y <<<"${choice_pictures[picture]}"
    spot=$((clicks_on[picture] % 25))
    click "$main" $((x + (spot % 5 - 2) * 12)) $((y + (spot / 5 - 2) * 12))
    clicks_on[picture]=$((clicks_on[picture] + 1))
    previous=$at
    last_on[picture]=$at
done
took=$(($(now_ms) - started))
wait_for_answers $((answered_before + turns)) 20 || true
counted=$(($(answers_opened) - answered_before))
stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END{printf "min %d, median %d, max %d ms", v[1], v[int((NR+1)/2)], v[NR]}'; }
echo "# $turns clicks in $took ms; from one click to the next: $(stats "${gaps[@]}");" \
    "the same picture again: $(stats "${same_gaps[@]}"); counted: $counted"
[ "$counted" -eq "$turns" ] || fail "every one of $turns brisk clicks is counted (counted $counted)"
ok "every one of $turns brisk clicks is counted"

# Under load the X server can fall behind and stamp clicks sent far apart with times close together: a
# click on the left picture waits in a stopped server, the top one follows, and the left one again 0.45 s
# after the first was sent, which the server stamps about 0.2 s after the first. With the top picture's
# press between them, the two on the left picture are no double click.
sleep 0.6 # since the last brisk click
answered_before=$(answers_opened)
rounds=8
for ((i = 0; i < rounds; i++)); do
    kill -STOP "$XSESSION_XVFB"
    sent=$(now_ms)
    # shellcheck disable=SC2086
    click "$main" ${choice_pictures[0]} &
    held=$!
    sleep 0.25
    kill -CONT "$XSESSION_XVFB"
    wait "$held" # one xdotool at a time, so that their moves and presses do not interleave
    # shellcheck disable=SC2086
    click "$main" ${choice_pictures[1]}
    sleep_until $((sent + 450))
    # shellcheck disable=SC2086
    click "$main" ${choice_pictures[0]}
    sleep 0.6
done
wait_for_answers $((answered_before + 3 * rounds)) 20 || true
counted=$(($(answers_opened) - answered_before))
[ "$counted" -eq $((3 * rounds)) ] ||
    fail "every click is counted when the X server falls behind (counted $counted of $((3 * rounds)))"
ok "every one of $((3 * rounds)) clicks is counted when the X server falls behind"

# A tooltip is shown under the pointer after a rest; a click that lands on it still reaches the picture.
# The tooltip is the program's window of that type which lies below the pointer (Qt puts it 16 pixels
# below, and a tooltip shown before goes or moves there).
read -r x _ <<<"${choice_pictures[3]}"
read -r _ y _ _ <<<"${place[Image4]}"
rest_x=$x rest_y=$((y + 8)) # the top of the bottom picture
read -r window_x window_y _ _ <<<"$(geometry_of "$main")"
tooltip_below() { # X Y (on the screen): prints "X Y W H" of a tooltip of the program just below that point
    local id gx gy gw gh
    for id in $(xdotool search --onlyvisible --class '^org\.tolvek\.Elifba$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || continue
        read -r gx gy gw gh <<<"$(geometry_of "$id")"
        [ "$gx" -ge $(($1 - 8)) ] && [ "$gx" -le $(($1 + 8)) ] && [ "$gy" -gt "$2" ] && [ "$gy" -le $(($2 + 24)) ] &&
            echo "$gx $gy $gw $gh" && return 0
    done
    return 1
}
xdotool mousemove --window "$main" "$rest_x" "$rest_y"
deadline=$(deadline_after 10)
until tip=$(tooltip_below $((window_x + rest_x)) $((window_y + rest_y))) || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
[ -n "$tip" ] || fail "the bottom picture's tooltip shows after a rest"
read -r tip_x tip_y _ tip_h <<<"$tip"
answered_before=$(answers_opened)
click "$main" $((tip_x + 12 - window_x)) $((tip_y + tip_h / 2 - window_y)) # over the bottom picture
wait_for_answers $((answered_before + 1)) 20 || fail "a click on the tooltip answers with the picture under it"
ok "a click on a tooltip answers with the picture under it"

ends_on_close "$main" "closing the main window ends the program with status 0"
echo "$passed passed, 0 failed"
