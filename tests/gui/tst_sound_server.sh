#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program with a real PulseAudio server (a private one, with a null sink whose monitor is
# recorded): a server that comes up only after the hand-over is heard from the next names on, the sound
# device rests once a name has been spoken, a name held back during a call is heard once it ends, and a
# frozen server, at the start or later, never keeps the program from ending.
# Usage: tst_sound_server.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl import convert md5sum pulseaudio pactl parec pacat od

begin_program_test sound-server 1280x1024 icewm
recorder=
call=
end_test() {
    stop_processes "$call" "$recorder" "$pid"
    pulseserver_stop
}
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"
no_output_line="elifba: no audio output could be opened"
found_line="elifba: an audio output was found after all"

# Every client from here on, the program too, looks for the private server alone.
pulseserver_prepare "$work/pulse"

start_program() {
    : >"$work/elifba.log"
    (cd "$app_dir" && exec env QT_QPA_PLATFORM=xcb ./elifba) \
        >"$work/elifba.log" 2>&1 &
    pid=$!
}

ends_within() { # SECONDS: true if the program ends by then with status 0
    local status=0
    timeout "$1" tail --pid="$pid" -s 0.05 -f /dev/null || return 1
    wait "$pid" || status=$?
    pid=
    [ $status -eq 0 ] || fail "the program ends with status 0 (status $status)"
}

log_has() { # SECONDS TEXT: true once the program's output holds the text
    local deadline=$(deadline_after "$1")
    while [ $SECONDS -lt $deadline ]; do
        grep -qF "$2" "$work/elifba.log" && return 0
        sleep 0.1
    done
    return 1
}

click_skip() {
    # shellcheck disable=SC2086
    click "$main" $skip_picture
}

# skip_goes_on WHAT: a click on the skip picture is counted: the drill goes on, its window drawn anew.
skip_goes_on() {
    local before
    settled_shot "$main" || fail "the main window finishes drawing ($1)"
    before=$(counts)
    click_skip
    wait_for_counts_other_than "$main" "$before" 20 || fail "the drill goes on $1: a skip is counted"
}

captured_bytes() { stat -c %s "$work/capture.raw"; }

peak_since() { # OFFSET: the loudest sample recorded after that byte of the capture, 0 to 32768
    tail -c +$(($1 + 1)) "$work/capture.raw" | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v } END { print peak + 0 }'
}
heard_within() { # SECONDS OFFSET: true once something loud was recorded after that byte of the capture
    local deadline=$(deadline_after "$1")
    until [ "$(peak_since "$2")" -gt 1000 ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

sink_state_within() { # SECONDS STATE: true once the null sink is in that state
    local deadline=$(deadline_after "$1")
    while [ $SECONDS -lt $deadline ]; do
        [ "$(pulseserver_sink_state)" = "$2" ] && return 0
        sleep 0.05
    done
    return 1
}

uncorked_streams() { pactl list sink-inputs | grep -c 'Corked: no' || true; }


# --- 1. No server at the start; one comes up after the hand-over and is heard from the next names on. ---
start_program
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears"
log_has 20 "$no_output_line" || fail "the program says on stderr that no audio output could be opened"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over to the main window"
skip_goes_on "without a sound server"
ok "started with no sound server, the program says so once and the drill goes on"

pulseserver_start || fail "a private PulseAudio server starts"
parec --latency-msec=20 --device="$PULSESERVER_SINK.monitor" --format=s16le --rate=22050 --channels=1 --raw >"$work/capture.raw" &
recorder=$!
heard=0
# A name is heard once the output is looked for again (every few seconds) and the next turn's name is
# another than the one shown: a skip each while until then. Whatever is loud in the capture is a name.
for _ in $(seq 15); do
    click_skip
    if heard_within 2 0; then
        heard=1
        break
    fi
done
[ $heard -eq 1 ] || fail "a name is heard once the server has come up (captured audio after a click is silent)"
grep -qF "$found_line" "$work/elifba.log" || fail "the program says on stderr that an audio output was found"
ok "a server that comes up after the hand-over is heard from the next names on"

# The next turn may ask the name shown, which is not spoken again: then the one after.
offset=$(captured_bytes)
click_skip
heard_within 10 "$offset" || { click_skip && heard_within 10 "$offset"; } || fail "the next names are heard as well"
[ "$(grep -cF "$no_output_line" "$work/elifba.log")" -eq 1 ] && [ "$(grep -cF "$found_line" "$work/elifba.log")" -eq 1 ] ||
    fail "each of the two lines about the audio output is said once"
ok "the next names are heard, and each line about the audio output was said once"
stop_processes "$recorder"
recorder=

# --- 2. Idle after a name: the program's stream is corked or gone, and the sink suspends. ---
sink_state_within 10 SUSPENDED || fail "with no name playing and nothing recorded, the sink suspends"
ran=0
for _ in $(seq 5); do
    click_skip
    if sink_state_within 10 RUNNING; then
        ran=1
        break
    fi
done
[ $ran -eq 1 ] || fail "a name wakes the sink"
sink_state_within $((PULSESERVER_IDLE_SECONDS + 8)) SUSPENDED ||
    fail "once the name has been spoken the sink suspends (sink $(pulseserver_sink_state), $(uncorked_streams) uncorked streams)"
[ "$(uncorked_streams)" -eq 0 ] || fail "no uncorked stream is left"
ok "after a name the program lets the sound device rest: no uncorked stream, sink suspended"

# --- 3. A call comes in: the desktop asks the name to pause, and it is heard whole once the call ends. ---
# With module-role-cork, a "phone" stream that starts asks every playing stream without a role to pause
# (and mutes it); the call here is a stream of silence.
pactl load-module module-role-cork trigger_roles=phone cork_roles=no_role >/dev/null ||
    fail "the server takes module-role-cork"
parec --latency-msec=20 --device="$PULSESERVER_SINK.monitor" --format=s16le --rate=22050 --channels=1 --raw \
    >"$work/capture.raw" &
recorder=$!
program_stream() { # the state of the program's stream: playing, corked, or nothing
    pactl list sink-inputs | awk '/^Sink Input/ { corked = "" } /Corked:/ { corked = $2 }
        /application.name = "elifba"/ { print corked == "yes" ? "corked" : "playing"; found = 1; exit }
        END { if (!found) print "nothing" }'
}
stream_within() { # SECONDS STATE
    local deadline=$(deadline_after "$1")
    while [ $SECONDS -lt $deadline ]; do
        [ "$(program_stream)" = "$2" ] && return 0
        sleep 0.02
    done
    return 1
}
held=0
for _ in $(seq 8); do
    click_skip
    stream_within 2 playing || continue
    pacat --property=media.role=phone --raw </dev/zero &
    call=$!
    # A name that ends before the call has come in is no test: the next click tries again.
    if stream_within 2 corked; then
        held=1
        break
    fi
    stop_processes "$call"
    call=
    sleep 0.5
done
[ $held -eq 1 ] || fail "a call that comes in while a name plays pauses the name (stream $(program_stream))"
sleep 2 # longer than any name
[ "$(program_stream)" = corked ] || fail "the name stays paused as long as the call goes on"
offset=$(captured_bytes)
stop_processes "$call"
call=
heard_within 15 "$offset" || fail "once the call has ended the name held back is heard"
ok "a call that comes in pauses the name, which is heard once the call has ended"
stop_processes "$recorder"
recorder=

# --- 4. A frozen server: closing the main window ends the program at once. ---
# At once: well before the 30 s a PulseAudio client waits for an answer, with room for a loaded machine.
frozen_end_seconds=10
kill -STOP "$PULSESERVER_PID"
skip_goes_on "with a frozen server"
skip_goes_on "with a frozen server, a second turn"
wmctrl -i -c "$main"
ends_within "$frozen_end_seconds" || fail "with a frozen sound server, closing the main window ends the program at once"
ok "with a frozen sound server, closing the main window ends the program at once"

# --- 5. Started while the server is frozen: the drill goes on, and closing ends the program at once. ---
start_program
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the splash window appears with a frozen sound server"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the hand-over with a frozen sound server"
skip_goes_on "started with a frozen sound server"
wmctrl -i -c "$main"
ends_within "$frozen_end_seconds" || fail "started with a frozen sound server, closing the main window ends the program at once"
ok "started with a frozen sound server, the drill goes on and closing ends the program at once"

echo "$passed passed, 0 failed"
