#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The letter names under Wine reach the desktop's sound output: the program plays through Wine's
# PulseAudio driver into a null sink whose monitor is recorded while the learner deals a few turns.
# With the recordings beside the program some sound comes out; with them missing none does. Wine cuts
# off the start of many sounds, so no more than "some sound" is asked.
# Usage: tst_wine_sound.sh APP_DIR LAYOUT_PLACES
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

begin_program_test wine-sound
recorder=
end_test() {
    stop_processes "$recorder"
    wine_session_stop
}
wine_session_start "$work/session" || fail "a Wine session with a PulseAudio null sink"
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"

# The recorder hands on what it hears at once: a longer latency loses the last seconds when it is stopped.
# loud_samples FILE: how many samples of the recorded 16-bit mono sound are louder than -30 dBFS.
loud_samples() {
    od -An -v -td2 "$1" | awk '{ for (i = 1; i <= NF; i++) if ($i > 1036 || $i < -1036) loud++ } END { print loud + 0 }'
}

# deal_turns FOLDER RECORDING [voiced]: starts the program in FOLDER, hands over and deals turns while the
# null sink's monitor is recorded into RECORDING; closes the program again. Voiced, until some sound is
# heard; otherwise three turns, each given a name's time.
deal_turns() {
    parec --device="$PULSESERVER_SINK.monitor" --format=s16le --rate=22050 --channels=1 --raw --latency-msec=20 >"$2" 2>"$work/parec.log" &
    recorder=$!
    (cd "$1" && exec wine ./elifba.exe) >"$work/elifba.log" 2>&1 &
    pid=$!
    local splash main turn
    splash=$(xsession_wait_window 60 '^Tolvek$') || fail "the splash window appears"
    # shellcheck disable=SC2086
    click "$splash" $splash_picture
    main=$(xsession_wait_window 60 'Tolvek - Elifba') || fail "the hand-over to the main window"
    if [ "${3:-}" = voiced ]; then
        # Each name is given 5 s (the first open of a process takes Wine two), then the next is dealt.
        local next
        for turn in $(seq 12); do
            next=$((SECONDS + 5))
            until [ "$(loud_samples "$2")" -gt 1000 ] || [ $SECONDS -ge $next ]; do sleep 0.5; done
            [ "$(loud_samples "$2")" -gt 1000 ] && break
            # shellcheck disable=SC2086
            click "$main" $skip_picture
        done
    else
        # Three turns, each dealt (its count drawn) and then given a name's time, in which none must be heard.
        local before
        for turn in 1 2 3; do
            settled_shot "$main" || fail "the main window finishes drawing"
            before=$(counts)
            # shellcheck disable=SC2086
            click "$main" $skip_picture
            wait_for_counts_other_than "$main" "$before" 60 || fail "a click on the skip picture deals a turn"
            sleep 2.5
        done
    fi
    ends_on_close "$main" "closing the main window ends the program with status 0"
    stop_processes "$recorder"
    recorder=
}

deal_turns "$app_dir" "$work/voiced.raw" voiced
loud=$(loud_samples "$work/voiced.raw")
[ "$loud" -gt 1000 ] || fail "the letter names reach the sound output ($loud loud samples)"
ok "with the recordings beside the program the letter names reach the sound output ($loud loud samples)"

mkdir -p "$work/silent"
cp -r "$app_dir/." "$work/silent"
rm -f "$work/silent/sesler/"*.wma
deal_turns "$work/silent" "$work/silent.raw"
[ -s "$work/silent.raw" ] || fail "the null sink's monitor was recorded"
loud=$(loud_samples "$work/silent.raw")
[ "$loud" -eq 0 ] || fail "without the recordings no sound comes out ($loud loud samples)"
ok "with the recordings missing no sound comes out, and the drill goes on"
echo "$passed passed, 0 failed"
