#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The word drills with the real program, under a private X server with IceWM, a session bus of its own and
# a private home (begin_program_test). The program writes its controls' accessible names, as Qt's
# accessibility gives them to a screen reader, to a file the test names (ELIFBA_ACCESSIBLE_NAMES); the test
# reads the word or reading asked and the four choices from it, checks against the word table that exactly
# one choice is right, clicks it (or, every fourth turn, a wrong one) and waits for the count to move.
# Then: --words writes nothing in the home, and without its font the program deals the letters, tells why
# and greys nothing else.
# Usage: tst_words.sh APP_DIR LAYOUT_PLACES WORD_TABLE LETTER_TABLE
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
word_table=$3
letter_table=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl import

begin_program_test words 1280x1024 icewm
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"
home=$HOME
names=$work/names

launch() { # APP_FOLDER ARGUMENTS...: starts the program
    local folder=$1
    shift
    rm -f "$names"
    (cd "$folder" && exec env XDG_RUNTIME_DIR= QT_QPA_PLATFORM=xcb ELIFBA_ACCESSIBLE_NAMES="$names" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./elifba "$@") >"$work/elifba.log" 2>&1 &
    pid=$!
}
start() { # APP_FOLDER ARGUMENTS...: starts the program, and waits for its main window to be active
    launch "$@"
    shift
    hand_over "$*"
}
name_of() { awk -F '\t' -v control="$1" 'NR > 1 && $1 == control { print $2 }' "$names"; }
turn_of() { head -n 1 "$names" 2>/dev/null | sed -n 's/^turn //p'; }
wait_for() { # SECONDS WHAT CONDITION...: polls the names file until the condition holds
    local deadline=$(deadline_after "$1") what=$2
    shift 2
    until [ -s "$names" ] && "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$what"
        sleep 0.05
    done
}
asked_shown() { [ -n "$(name_of Label1)" ] && [ "$(name_of Label1)" != Tolvek ] && [ -n "$(name_of Image4)" ]; }
count_is() { [ "$(name_of "$1")" = "$2" ]; }

# The readings a spelling accepts (reading, other readings, modern form), one a line; the spellings that
# accept a reading.
readings_of() {
    awk -F '\t' -v s="$1" '$1 == "word" && $2 == s {
        print $3; if ($4 != "-") { n = split($4, o, ","); for (i = 1; i <= n; i++) print o[i] }
        if ($5 != "-") print $5 }' "$word_table"
}
accepts() { # SPELLING READING
    readings_of "$1" | grep -qxF -- "$2"
}

drill_turns() { # DRILL TURNS
    local drill=$1 turns=$2 turn asked n choice right rights wrongs clicked rights_here x y
    rights=0 wrongs=0
    for ((turn = 1; turn <= turns; turn++)); do
        wait_for 20 "$drill turn $turn: the word asked and its four choices named" asked_shown
        asked=$(name_of Label1)
        right=
        rights_here=0
        for n in 1 2 3 4; do
            choice=$(name_of "Image$n")
            if [ "$drill" = oku ]; then accepts "$asked" "$choice" && { right=$n; rights_here=$((rights_here + 1)); }
            else accepts "$choice" "$asked" && { right=$n; rights_here=$((rights_here + 1)); }; fi
        done
        [ "$rights_here" -eq 1 ] || fail "$drill turn $turn: exactly one choice is right for '$asked' ($rights_here: $(name_of Image1) / $(name_of Image2) / $(name_of Image3) / $(name_of Image4))"
        if [ $((turn % 4)) -eq 0 ]; then clicked=$((right % 4 + 1)); wrongs=$((wrongs + 1)); else clicked=$right; rights=$((rights + 1)); fi
        # A little left or right of the middle by turns: two clicks on one spot in quick succession are
        # a double click, which answers once.
        read -r x y <<<"${choice_pictures[$((clicked - 1))]}"
        click "$main" $((x + (turn % 2) * 24 - 12)) "$y"
        wait_for 20 "$drill turn $turn: the click on choice $clicked counted ($rights right, $wrongs wrong)" \
            eval 'count_is Label2 $rights && count_is Label3 $wrongs'
    done
    ok "$drill: $turns turns, one right choice each by the accessible names, every click counted"
}

for drill in oku yaz; do
    start "$app_dir" --words=$drill
    drill_turns $drill 16
    ends_on_close "$main" "$drill: closing the window ends the program with status 0"
done
[ ! -e "$home/.config/elifba/elifba.ini" ] || fail "--words writes no setting"
ok "--words writes no setting"

# Without the font the word drill asked for cannot draw: the letters are dealt, and the learner told why.
nofont="$work/Elifba yazısız"
mkdir -p "$nofont"
cp -r "$app_dir/elifba" "$app_dir/resimler" "$app_dir/sesler" "$nofont/"
launch "$nofont" --words=yaz
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "without the font: the splash window appears"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "without the font: the hand-over shows the main window"
xsession_wait_window 20 '^Elifba$' >/dev/null || fail "without the font a notice tells why"
notice_active() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = Elifba ]; }
deadline=$(deadline_after 20)
until notice_active || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
notice_active || fail "the notice is the active window"
xdotool key Return
no_window_named 10 '^Elifba$' || fail "the notice closes"
letter_asked() { [ -n "$(name_of Label1)" ] && [ "$(name_of Label1)" != Tolvek ]; }
wait_for 20 "without the font the letters are dealt" letter_asked
grep -qxF "$(name_of Label1)" <(awk -F '\t' '$1 == "letter" { print $2 }' "$letter_table") ||
    fail "without the font the centre names a letter ($(name_of Label1))"
ok "without the font: a notice, and the letter drill goes on"
ends_on_close "$main" "without the font: closing the window ends the program with status 0"
