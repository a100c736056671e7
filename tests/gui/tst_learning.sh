#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Learning mode with the real program, under a private X server with IceWM, a private D-Bus and a private
# home and data folders: a learner who is always wrong on two letters is asked them more and more often,
# the right picture is marked after each wrong answer, a kill right after an answer loses at most that
# answer, --learn writes no setting, and the classic drill keeps nothing. What the program opens is
# watched with strace: the recording of each name asked, and the feedback picture of each answer.
# Usage: tst_learning.sh APP_DIR LAYOUT_PLACES [TURNS]
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
turns=${3:-120}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"

require_tools Xvfb icewm xdotool wmctrl import convert md5sum strace python3 pulseaudio pactl
strace -f --seccomp-bpf -e trace=openat -o /dev/null true 2>/dev/null || {
    echo "strace cannot trace here (ptrace not permitted): skipped"
    exit 77
}

begin_program_test learning 1280x1024 icewm
end_test() { pulseserver_stop; }

data=$work/data
config=$work/config
mkdir -p "$data" "$config"
progress_file=$data/org.tolvek.Elifba/progress.json
written() { find "$@" -type f ! -path "$config/pulse/*"; } # all but the sound server client's cookie

# A sound server of its own, so that every name asked is opened and played (into a null sink).
pulseserver_prepare "$work/pulse"
pulseserver_start || fail "a private PulseAudio server"
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"
for slot in 1 2 3 4; do
    read -r x y w h <<<"${place[Image$slot]}"
    centre[slot]=${choice_pictures[slot - 1]}
    inside[slot]="$((x + 10)) $((y + 10)) $((w - 20)) $((h - 20))" # within any mark
    edge[slot]="$x $y $w 4"                                           # where the mark is drawn
done

start() { # ARGUMENTS...: starts the program traced, and waits for its main window to be active
    : >"$work/trace"
    (cd "$app_dir" && exec strace -f --seccomp-bpf -e trace=openat -o "$work/trace" \
        env XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./elifba "$@") >"$work/elifba.log" 2>&1 &
    pid=$!
    hand_over "$*"
}
close() { # WHAT: closes the main window; the program ends with status 0
    ends_on_close "$main" "$1: closing the window ends the program with status 0"
}

settled() { settled_shot "$main"; }

# From the trace: the names spoken (one line each time a recording is opened), and the answers.
# The drill's own open of each recording it is told to play (the sound thread's opens come later).
spoken() { grep -oE 'sesler/[^"]*\.wma", O_RDONLY\|O_CLOEXEC' "$work/trace" | sed 's|^sesler/||; s|\.wma".*$||' || true; }
spoken_count() { spoken | wc -l; }
last_spoken() { printf '%b' "$(spoken | tail -n1)"; }
spoken_after() { printf '%b' "$(spoken | sed -n "$(($1 + 1))p")"; } # COUNT: the name heard next after that many
answers() { grep -cE 'resimler/(do|yanl)[^/"]*\.bmp' "$work/trace" || true; }
last_answer_wrong() { grep -oE 'resimler/(do|yanl)' "$work/trace" | tail -n1 | grep -q yanl; }
more_than() { [ "$($1)" -gt "$2" ]; }

# What each letter's picture looks like in each slot, learnt as the turns go: "NAME SLOT FINGERPRINT".
: >"$work/pictures"
right_slot() { # NAME: the slot that shows it in the last screenshot, if its picture there is known
    local slot
    for slot in 1 2 3 4; do
        # shellcheck disable=SC2086
        grep -qxF "$1 $slot $(region ${inside[slot]})" "$work/pictures" && echo "$slot" && return 0
    done
    return 0
}

always_wrong=(be te) # the letters this learner never gets right
log=$work/asked      # per turn: the name asked and whether it was answered wrong
: >"$log"
marks_seen=0
answer_turn() {
    settled || fail "the window finishes drawing"
    cp "$work/shot.png" "$work/before.png"
    local name wrong=0 slot known opened said
    name=$(last_spoken)
    for each in "${always_wrong[@]}"; do [ "$name" = "$each" ] && wrong=1; done
    known=$(right_slot "$name")
    if [ $wrong -eq 1 ]; then
        slot=1
        [ "$known" = 1 ] && slot=2
    else
        slot=${known:-1}
    fi
    opened=$(answers)
    said=$(spoken_count)
    # shellcheck disable=SC2086
    xdotool mousemove --window "$main" ${centre[slot]} click 1
    wait_until 15 more_than answers "$opened" || fail "a click on a picture answers ($name)"
    if last_answer_wrong; then
        # The right picture and the one clicked instead are marked at once, for about a second, and no
        # other picture changes: the edges as they are once the program has drawn both marks.
        local marked=() right_marked=""
        marks_drawn() {
            shot "$main"
            marked=()
            for each in 1 2 3 4; do
                # shellcheck disable=SC2086
                [ "$(region ${edge[each]})" != "$(region_of "$work/before.png" ${edge[each]})" ] && marked+=("$each")
            done
            [ ${#marked[@]} -ge 2 ]
        }
        wait_until 15 marks_drawn || true # the check below tells what was seen
        [ ${#marked[@]} -eq 2 ] || fail "after a wrong answer on $name two pictures are marked (${marked[*]:-none})"
        for each in "${marked[@]}"; do [ "$each" = "$slot" ] || right_marked=$each; done
        [[ " ${marked[*]} " == *" $slot "* ]] && [ -n "$right_marked" ] ||
            fail "the pictures marked after a wrong answer are the one clicked ($slot) and the right one (${marked[*]})"
        wait_until 15 more_than spoken_count "$said" || fail "after a wrong answer the name $name is heard again"
        # The first name opened after the answer: a slow machine may be on to the next turn by now.
        [ "$(spoken_after "$said")" = "$name" ] ||
            fail "after a wrong answer the name heard again is $name, not $(spoken_after "$said")"
        # shellcheck disable=SC2086
        echo "$name $right_marked $(region_of "$work/before.png" ${inside[right_marked]})" >>"$work/pictures"
        marks_seen=$((marks_seen + 1))
        # The next turn after about a second: the mark goes, and its name is heard unless it asks the same
        # letter again.
        cp "$work/shot.png" "$work/marked.png"
        mark_gone() {
            shot "$main"
            # shellcheck disable=SC2086
            [ "$(region ${edge[right_marked]})" != "$(region_of "$work/marked.png" ${edge[right_marked]})" ]
        }
        wait_until 15 mark_gone || fail "the next turn comes after the mark"
        echo "$name wrong" >>"$log"
    else
        [ $wrong -eq 0 ] || [ -z "$known" ] || fail "the learner meant to be wrong on $name was right"
        # shellcheck disable=SC2086
        echo "$name $slot $(region_of "$work/before.png" ${inside[slot]})" >>"$work/pictures"
        wait_until 15 more_than spoken_count "$said" || fail "after a right answer the next turn comes at once"
        echo "$name right" >>"$log"
    fi
}

# --- 1. The classic drill, answered: nothing kept. ---
start
for ((i = 0; i < 5; i++)); do
    opened=$(answers)
    # shellcheck disable=SC2086
    xdotool mousemove --window "$main" ${centre[$((i % 4 + 1))]} click 1
    wait_until 15 more_than answers "$opened" || fail "the classic drill answers a click"
done
close "the classic drill"
[ -z "$(written "$data" "$config")" ] || fail "the classic drill keeps nothing ($(written "$data" "$config"))"
ok "the classic drill, answered five times, writes no progress and no setting"

# --- 2. Learning mode for one run, a learner always wrong on be and te. ---
start --learn
for ((turn = 1; turn <= turns; turn++)); do answer_turn; done
[ $marks_seen -gt 0 ] || fail "wrong answers were given"
ok "after each of $marks_seen wrong answers the right picture and the one clicked were marked, its name heard again, and the next turn came"
# How often each of the two letters is asked against each of the others in play, in the first and in the
# last third of the turns: the letters answered right come back at growing intervals, those answered wrong
# soon, so the second grows. By how much depends on the wall clock the program reads: on a slow machine
# more of the letters answered right come due between two turns, and they come first.
third=$((turns / 3))
against() { # FROM TO: asks of a wrong letter per asks of a right one (in hundredths), in that stretch
    sed -n "$1,$2p" "$log" | awk -v a="${always_wrong[0]}" -v b="${always_wrong[1]}" '
        $1 == a || $1 == b { wrong++; next } { right++; seen[$1] = 1 }
        END { n = 0; for (l in seen) n++; if (right == 0) print 100000; else print int(100 * (wrong / 2) / (right / n)) }'
}
early=$(against 1 "$third")
late=$(against $((turns - third + 1)) "$turns")
echo "# each of ${always_wrong[*]} asked $early/100 times as often as each other letter in turns 1-$third," \
    "$late/100 in turns $((turns - third + 1))-$turns; letters asked: $(cut -d' ' -f1 "$log" | sort -u | wc -l)"
[ "$late" -gt "$early" ] && [ "$late" -gt 100 ] ||
    fail "the two letters always answered wrong are asked more and more often than the others ($early, then $late)"
ok "${always_wrong[*]}, always answered wrong, are asked more and more often than the others: $early/100, then $late/100 times as often"

# --- 3. A kill right after an answer, and a restart: every answer kept but the last at most. ---
opened=$(answers)
answer_turn
answered=$(answers)
kill -KILL "$(pgrep -P "$pid" -x elifba)"
program_ended "$program_end_seconds" || true # its tracer ends with it
[ -z "$(written "$config")" ] || fail "--learn writes no setting ($(written "$config"))"
kept() { python3 -c 'import json,sys; print(sum(i["asked"] for i in json.load(open(sys.argv[1]))["items"]))' "$progress_file"; }
[ -f "$progress_file" ] || fail "learning mode keeps progress in $progress_file"
k=$(kept) || fail "the progress file is whole after the kill"
[ "$k" -ge $((answered - 1)) ] && [ "$k" -le "$answered" ] ||
    fail "a kill right after an answer keeps every answer but the last at most ($k of $answered kept)"
start --learn
answer_turn
kept_is() { [ "$(kept)" -eq "$1" ]; } # read anew each time wait_until asks
wait_until 20 kept_is $((k + 1)) || fail "the restarted drill goes on from the kept answers ($(kept), not $((k + 1)))"
ok "killed right after answer $answered, $k were kept; the restarted drill went on from them"

# --- 4. The progress window from the menu, and its export for a teacher. ---
# F10 opens the menu on the set dealt now, its first entry; İlerleme… is its last, below the set's two,
# the five forms and Öğrenme.
xdotool key F10
menu_shown 20 || fail "F10 opens the menu"
xdotool key --delay 80 Down Down Down Down Down Down Down Down Return
progress=$(xsession_wait_window 10 '^İlerleme$') || fail "İlerleme… in the menu opens the progress window"
# Its first button, Dışa aktar, has the focus; the save dialog takes the file's name.
export_file=$work/export.csv
active_window 20 '^İlerleme$' >/dev/null || fail "the progress window takes the focus"
into_window '^İlerleme$' key space || fail "Dışa aktar takes a key"
active_window 20 'dışa aktar' >/dev/null || fail "Dışa aktar asks where to write"
into_window 'dışa aktar' key ctrl+a || fail "the save dialog takes keys"
into_window 'dışa aktar' type "$export_file" || fail "the save dialog takes the file's name"
into_window 'dışa aktar' key Return || fail "the save dialog takes Return"
wait_until 10 [ -s "$export_file" ] || fail "the export writes $export_file"
header=$(head -n1 "$export_file" | sed 's/^\xef\xbb\xbf//; s/\r$//')
[ "$header" = "harf,biçim,sorulan,doğru,yanlış,ortanca süre (ms),son soruluş,güç (%),hatırlama şimdi (%),hatırlama bir hafta sonra (%)" ] ||
    fail "the export's columns are letter, form, asked, right, wrong, median answer time, last asked, strength ($header)"
lines=$(($(wc -l <"$export_file") - 1))
[ "$lines" -ge 28 ] || fail "the export has a line for every letter of the set ($lines)"
answers_file=$work/export-cevaplar.csv
wait_until 10 [ -s "$answers_file" ] || fail "the export writes the answers beside the table, in $answers_file"
logged=$(($(wc -l <"$answers_file") - 1))
[ "$logged" -ge "$((k + 1))" ] || fail "the answers' export has a line for each answer kept ($logged, $((k + 1)) kept)"
wmctrl -i -c "$progress"
no_window_named 20 '^İlerleme$' || fail "the progress window closes"
close "learning mode after the progress window"
ok "İlerleme… opens the progress window, and its export has the columns letter, form, asked, right, wrong, median answer time, last asked, strength and recall now and in a week, a line for each of $lines letters; beside it the $logged answers"

echo "$passed passed, 0 failed"
