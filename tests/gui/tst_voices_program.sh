#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher's own voice with the real program, under a private X server and a private PulseAudio server
# whose default source is the monitor of its null sink. Opened with --voices, the Sesler window records
# "elif" while a shipped recording of it is played into the sink: the saved file decodes, is as long as
# the spoken part and as loud as the set; the drill's next turn that asks elif opens the user's file
# (watched with strace), and after Asıl ses the shipped one again. With no sound server Kaydet stays off
# and the program goes on; closing the main window mid-take ends the program and leaves no file.
# Usage: tst_voices_program.sh APP_DIR LAYOUT_PLACES VOICE_MEASURE MANIFEST
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
voice_measure=$3
manifest=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl pulseaudio pactl paplay ffmpeg strace
strace -f --seccomp-bpf -e trace=openat -o /dev/null true 2>/dev/null || {
    echo "strace cannot trace here (ptrace not permitted): skipped"
    exit 77
}

begin_program_test voices 1280x1024 icewm
end_test() { pulseserver_stop; }
splash_places || fail "the splash window's places"
pulseserver_prepare "$work/pulse"
pulseserver_start || fail "a private PulseAudio server starts"
# The drill's own names go to a sink of their own, so that the take hears the name played for it alone:
# on a loaded machine the first turn's name may come only once a take has begun.
drill_sink=elifba_drill
drill_sink_up() { pactl load-module module-null-sink sink_name=$drill_sink >/dev/null && pactl set-default-sink $drill_sink; }
drill_sink_up || fail "a second null sink for the drill's names"
null_sink_module() { # SINK: the module that made that null sink
    pactl list short modules | awk -v sink="sink_name=$1" '$2 == "module-null-sink" && $3 == sink { print $1 }'
}
own="$HOME/.local/share/org.tolvek.Elifba/sesler"
# At once: well before the 30 s a sound server's client may wait for an answer, with room for a loaded
# machine and the sanitizers.
at_once_seconds=10

start_program() { # ARGUMENTS...: the program under strace, as $pid
    : >"$work/trace"
    (cd "$app_dir" && exec strace -f --seccomp-bpf -e trace=openat -o "$work/trace" \
        env QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./elifba "$@") \
        >"$work/elifba.log" 2>&1 &
    pid=$!
}

open_voices() { # WHAT: the splash window's click, then the main window with the Sesler window over it
    local splash
    splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears$1"
    # shellcheck disable=SC2086
    click "$splash" $splash_picture
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over shows the main window$1"
    voices=$(xsession_wait_window 20 '^Sesler$') || fail "--voices opens the Sesler window over the main window$1"
}

recording_stream() { pactl list short source-outputs | grep -c . || true; }

start_take() { # a take on the selected row: Space, once the input has been found (Kaydet is off till then)
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        xdotool windowactivate --sync "$voices" key space
        local until=$((SECONDS + 2))
        while [ $SECONDS -lt $until ]; do
            [ "$(recording_stream)" -gt 0 ] && return 0
            sleep 0.05
        done
    done
    return 1
}

file_within() { # SECONDS FILE
    local deadline=$(deadline_after "$1")
    until [ -f "$2" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

asks_opening() { # PATTERN MAX_SKIPS: skips turns of the drill until a spoken name opens a file that matches
    local skips
    for skips in $(seq "$2"); do
        grep -qE "$1" "$work/trace" && return 0
        xdotool windowactivate --sync "$main" key space
        sleep 0.05
    done
    grep -qE "$1" "$work/trace"
}

# The spoken "elif" as the shipped set holds it, decoded for paplay, with a second of silence after it as a
# teacher leaves before the second Space: the take holds what the program has heard by then, and a loaded
# machine hands the recorder the sound late.
ffmpeg -hide_banner -loglevel error -nostdin -i "$app_dir/sesler/elif.wma" -ac 1 -ar 22050 -af apad=pad_dur=1 \
    "$work/elif.wav" ||
    fail "the shipped elif decodes"
spoken=$(awk -F'\t' '$1 == "elif" { printf "%.3f", $2 / $3 }' "$manifest")

# --- 1. Recorded in the Sesler window, the user's file is what the drill plays from then on. ---
start_program --voices
open_voices ""
grep -q "org.tolvek.Elifba/sesler" "$work/trace" && fail "before anything is recorded no user file is opened"
start_take || fail "Space on the first row (elif) starts a take from the default source"
paplay --device="$PULSESERVER_SINK" "$work/elif.wav" || fail "the shipped elif plays into the null sink"
xdotool windowactivate --sync "$voices" key space
file_within 10 "$own/elif.wav" || fail "a second Space saves $own/elif.wav"
read -r seconds loudness target < <("$voice_measure" "$own/elif.wav") || fail "the saved recording decodes"
awk -v a="$seconds" -v b="$spoken" 'BEGIN { d = a - b; exit !(d <= 0.150 && d >= -0.150) }' ||
    fail "the recording is as long as the spoken part within 150 ms ($seconds s, spoken $spoken s)"
awk -v a="$loudness" -v b="$target" 'BEGIN { d = a - b; exit !(d <= 1 && d >= -1) }' ||
    fail "the recording is as loud as the set within 1 dB ($loudness dB, the set $target dB)"
[ "$(find "$own" -type f | wc -l)" -eq 1 ] || fail "the folder holds the one recording and nothing half-written"
ok "recorded in the Sesler window: $seconds s (spoken $spoken s), $loudness dB (the set $target dB)"

asks_opening "sesler/elif\.wav" 300 || fail "the next turn that asks elif opens the user's recording"
ok "the next turn that asks elif opens the user's recording"

mark=$(wc -l <"$work/trace")
xdotool windowactivate --sync "$voices" key Delete
deadline=$(deadline_after 10)
while [ -f "$own/elif.wav" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
[ ! -f "$own/elif.wav" ] || fail "Asıl ses (Delete on the row) takes the user's recording away"
asks_after() {
    local skips
    for skips in $(seq 300); do
        tail -n +"$mark" "$work/trace" | grep -q '/sesler/elif\.wma' && return 0
        xdotool windowactivate --sync "$main" key space
        sleep 0.05
    done
    return 1
}
asks_after || fail "after Asıl ses the drill opens the shipped elif again"
ok "after Asıl ses the drill opens the shipped recording again"

# --- 2. A take that hears nothing is refused; a source that vanishes mid-take keeps the old one. ---
# The drill's last name has played out (on a busy machine it may still be playing into the sink).
deadline=$(deadline_after 20)
while [ "$(pulseserver_sink_state)" = RUNNING ]; do
    [ $SECONDS -lt $deadline ] || fail "the drill's last name plays out"
    sleep 0.05
done
start_take || fail "a take starts again on elif"
xdotool windowactivate --sync "$voices" key space
deadline=$(deadline_after 10)
while [ "$(recording_stream)" -gt 0 ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
[ ! -f "$own/elif.wav" ] || fail "a take of silence is refused: no file"
kill -0 "$pid" 2>/dev/null || fail "the program goes on after a silent take"
ok "a take that heard nothing is refused and nothing is written"

start_take || fail "a take starts once more on elif"
# Both sinks go, as the one sound card does: with the drill's left, the take would be moved to its monitor.
pactl unload-module "$(null_sink_module $drill_sink)" || fail "the drill's null sink is taken away"
pactl unload-module "$(null_sink_module "$PULSESERVER_SINK")" || fail "the null sink (the take's source) is taken away"
deadline=$(deadline_after 10)
while [ "$(recording_stream)" -gt 0 ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
kill -0 "$pid" 2>/dev/null || fail "the program goes on when the source vanishes mid-take"
[ ! -f "$own/elif.wav" ] || fail "a take whose source vanished writes nothing"
pactl load-module module-null-sink sink_name="$PULSESERVER_SINK" >/dev/null || fail "the null sink comes back"
pactl set-default-source "$PULSESERVER_SINK.monitor"
drill_sink_up || fail "the drill's null sink comes back"
ok "a source that vanishes mid-take leaves nothing written and the program going on"

# --- 3. Closing the main window mid-take ends the program and writes nothing. ---
xdotool windowactivate --sync "$voices" key Down
start_take || fail "a take starts on the second row"
wmctrl -i -c "$main"
status=0
program_ended "$at_once_seconds" || status=$?
[ "$status" -eq 0 ] || fail "closing the main window mid-take ends the program with status 0 (status $status)"
[ -z "$(find "$own" -type f)" ] || fail "a take cut short by closing leaves no file ($(ls "$own"))"
ok "closing the main window mid-take ends the program at once, leaving no file"

# --- 4. No sound server at all: Kaydet stays off, the rest works, nothing crashes. ---
pulseserver_stop
start_program --voices
open_voices " with no sound server"
for _ in 1 2 3; do xdotool windowactivate --sync "$voices" key space; done
kill -0 "$pid" 2>/dev/null || fail "the program goes on with no input"
[ ! -d "$own" ] || [ -z "$(find "$own" -type f)" ] || fail "with no input nothing is recorded"
wmctrl -i -c "$main"
status=0
program_ended "$at_once_seconds" || status=$?
[ "$status" -eq 0 ] || fail "closing the main window ends the program with the Sesler window open (status $status)"
ok "with no sound server Kaydet does nothing and the program ends cleanly"

echo "$passed passed, 0 failed"
