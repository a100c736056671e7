#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Sesler window of the Windows program under Wine. With the Wine session's sound server, whose default
# source is the monitor of its null sink: --voices opens the window over the main window, Space records
# elif through the waveform input while the shipped elif is played into the sink, a second Space saves a
# WAV in the user's folder that decodes, as long as the spoken part within 150 ms and as loud as the set
# within 1 dB; Delete (Asıl ses) takes it away; closing the main window mid-take ends the program and
# leaves no file. With no input device (the sound server out of reach):
# Space records nothing and the program goes on, no file is written. Either way closing the main window
# ends the program.
# Usage: tst_wine_voices.sh APP_DIR LAYOUT_PLACES VOICE_MEASURE MANIFEST
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
voice_measure=$3
manifest=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

[ -f "$app_dir/elifba.exe" ] || {
    echo "no Windows program in $app_dir" >&2
    exit 1
}
require_tools xdotool wmctrl pactl paplay ffmpeg
begin_program_test wine-voices
end_test() { wine_session_stop; }
wine_session_start "$work/session" || fail "a Wine session in a private X server"
splash_places || fail "the splash window's places"

open_voices() { # WHAT: the splash window's click, then the main window with the Sesler window over it
    local splash
    splash=$(xsession_wait_window 60 '^Tolvek$') || fail "the splash window appears$1"
    # shellcheck disable=SC2086
    click "$splash" $splash_picture
    main=$(xsession_wait_window 60 'Tolvek - Elifba') || fail "the hand-over shows the main window$1"
    xsession_wait_window 60 '^Sesler$' >/dev/null || fail "--voices opens the Sesler window over the main window$1"
}

# voices_key KEY: the key into the Sesler window once it is active. On a busy machine Wine's window may
# not take the focus when asked: a click on the window's margin, which holds no control, gives it.
voices_key() {
    local deadline=$((SECONDS + 60)) id
    while [ $SECONDS -lt $deadline ]; do
        if id=$(xsession_wait_window 10 '^Sesler$'); then
            if [ "$(xdotool getactivewindow 2>/dev/null)" != "$id" ]; then
                xdotool windowactivate "$id" 2>/dev/null || true
                click "$id" 3 3
            fi
            if [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; then
                xdotool key "$1"
                return 0
            fi
        fi
        sleep 0.2
    done
    echo "    the Sesler window did not take the focus" >&2
    return 1
}

recording_stream() { pactl list short source-outputs | grep -c . || true; }

start_take() { # a take on the selected row: Space, once the input has been found (Kaydet is off till then)
    # A busy machine may keep Wine's stream from the server for many seconds after the press.
    local deadline=$((SECONDS + 90))
    while [ $SECONDS -lt $deadline ]; do
        voices_key space || true
        local until=$((SECONDS + 20))
        while [ $SECONDS -lt $until ]; do
            [ "$(recording_stream)" -gt 0 ] && return 0
            sleep 0.05
        done
    done
    return 1
}

own_folder() { find "$WINEPREFIX/drive_c/users" -path '*org.tolvek.Elifba/sesler' -type d 2>/dev/null | head -n1; }

# --- 1. With an input: elif recorded through the waveform input. ---
# The shipped elif, decoded for paplay, with 3 s of silence before it (a take's first buffers come after
# a second or two under Wine) and 1 s after it (paplay ends once the name has reached the take).
ffmpeg -hide_banner -loglevel error -nostdin -i "$app_dir/sesler/elif.wma" -af "adelay=3000,apad=pad_dur=1" \
    -ac 1 -ar 22050 "$work/elif.wav" || fail "the shipped elif decodes"
spoken=$(awk -F'\t' '$1 == "elif" { printf "%.3f", $2 / $3 }' "$manifest")
(cd "$app_dir" && exec wine ./elifba.exe --voices) >"$work/elifba.log" 2>&1 &
pid=$!
open_voices ""
start_take || fail "Space on the first row (elif) starts a take from the default input"
paplay --device="$PULSESERVER_SINK" "$work/elif.wav" || fail "the shipped elif plays into the null sink"
voices_key space || fail "a second Space reaches the Sesler window"
deadline=$(deadline_after 20)
until own=$(own_folder) && [ -n "$own" ] && [ -f "$own/elif.wav" ]; do
    [ $SECONDS -lt $deadline ] || fail "a second Space saves elif.wav in the user's folder"
    sleep 0.1
done
read -r seconds loudness target < <("$voice_measure" "$own/elif.wav") || fail "the saved recording decodes"
awk -v a="$seconds" -v b="$spoken" 'BEGIN { d = a - b; exit !(d <= 0.150 && d >= -0.150) }' ||
    fail "the recording is as long as the spoken part within 150 ms ($seconds s, spoken $spoken s)"
awk -v a="$loudness" -v b="$target" 'BEGIN { d = a - b; exit !(d <= 1 && d >= -1) }' ||
    fail "the recording is as loud as the set within 1 dB ($loudness dB, the set $target dB)"
[ "$(find "$own" -type f | wc -l)" -eq 1 ] || fail "the folder holds the one recording and nothing half-written"
ok "recorded under Wine: $seconds s (spoken $spoken s), $loudness dB (the set $target dB)"
voices_key Delete || fail "Delete reaches the Sesler window"
deadline=$(deadline_after 10)
while [ -f "$own/elif.wav" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
[ ! -f "$own/elif.wav" ] || fail "Asıl ses (Delete on the row) takes the user's recording away"
ok "Asıl ses takes the recording away"
voices_key Down || fail "Down reaches the Sesler window"
start_take || fail "a take starts on the second row"
wmctrl -i -c "$main"
status=0
program_ended 20 || status=$?
[ "$status" -eq 0 ] || fail "closing the main window mid-take ends the program with status 0 (status $status)"
[ -z "$(find "$own" -type f)" ] || fail "a take cut short by closing leaves no file ($(ls "$own"))"
ok "closing the main window mid-take ends the program, leaving no file"

# --- 2. No input device (no sound server for this run: Wine finds no input, and no output either). ---
(cd "$app_dir" && exec env PULSE_SERVER=unix:/nonexistent/elifba-no-server wine ./elifba.exe --voices) \
    >"$work/elifba.log" 2>&1 &
pid=$!
open_voices " with no input device"
for _ in 1 2 3; do voices_key space || fail "Space reaches the Sesler window with no input device"; done
kill -0 "$pid" 2>/dev/null || fail "the program goes on after Space with no input device"
own=$(own_folder)
[ -z "$own" ] || [ -z "$(find "$own" -type f)" ] || fail "with no input device nothing is recorded ($own)"
ok "with no input device the Sesler window opens and Space records nothing"
wmctrl -i -c "$main"
status=0
program_ended 20 || status=$?
[ "$status" -eq 0 ] || fail "closing the main window ends the program with the Sesler window open (status $status)"
ok "closing the main window ends the program with the Sesler window open"
echo "$passed passed, 0 failed"
