#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The letter sets and the forms with the real program, under a private X server with IceWM, a session bus
# of its own and a private home (begin_program_test): --alphabet and --forms for one run, the menu by mouse and by key, the kept
# choice across a restart, and that nothing is written but what the learner chose. What the program opens
# is watched with strace: the recordings of the names asked, and the pictures of the form shown.
# Usage: tst_alphabet.sh APP_DIR LAYOUT_PLACES LETTER_TABLE
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
letter_table=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl import md5sum strace
# Tracing needs ptrace; a container may forbid it.
strace -f --seccomp-bpf -e trace=openat -o /dev/null true 2>/dev/null || {
    echo "strace cannot trace here (ptrace not permitted): skipped"
    exit 77
}

# The program runs under strace, which is $pid; stop_processes ends the program and whatever strace follows.
begin_program_test alphabet 1280x1024 icewm

# The letters of a set, and the names every letter set but the classic one adds.
letters_of() { awk -F '\t' -v set="$1" '$1 == "letter" && (" " $6 " ") ~ (" " set " ") { print $2 }' "$letter_table"; }
new_letters=$(comm -13 <(letters_of klasik | sort) <(letters_of osmanlica | sort))

# The test's home (begin_program_test): the kept choice, caches and all, where the test can see everything
# written.
home=$HOME
files_in_home() { # every file of the home but the sound library's own plugin registry
    (cd "$home" && find . -type f ! -path './.cache/gstreamer-1.0/*' | LC_ALL=C sort)
}
kept_file=$home/.config/elifba/elifba.ini

splash_places || fail "the splash window's places"
places form1 && [ -n "${place[Menu1]:-}" ] || fail "layout_places places the menu button"
menu_button=$(middle Menu1)

start() { # ARGUMENTS...: starts the program traced, and waits for its main window to be active
    : >"$work/trace"
    (cd "$app_dir" && exec strace -f --seccomp-bpf -e trace=openat -o "$work/trace" \
        env XDG_RUNTIME_DIR= QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        ./elifba "$@") >"$work/elifba.log" 2>&1 &
    pid=$!
    hand_over "$*"
}
close() { # WHAT: closes the main window; the program ends with status 0
    ends_on_close "$main" "$1: closing the window ends the program with status 0"
}

# The names whose recordings were opened, and the folders of the letter pictures opened, from the trace.
asked() { grep -oE 'sesler/[^"]*\.wma' "$work/trace" | sed 's|^sesler/||; s|\.wma$||' | LC_ALL=C sort -u || true; }
picture_folders() {
    grep -oE 'resimler/[^"]*\.bmp' "$work/trace" | grep -vE 'resimler/(doğru|yanlış)\.bmp' |
        sed -E 's|/[^/]*\.bmp$||' | LC_ALL=C sort -u || true
}
# Octal escapes as strace writes non-ASCII bytes, read back as text.
decoded() { while read -r line; do printf '%b\n' "$line"; done; }
skip_until_asked() { # SECONDS NAMES...: skips turns until every one of the names has been asked
    local deadline=$(deadline_after "$1") missing
    shift
    while [ $SECONDS -lt $deadline ]; do
        xdotool key --delay 40 --repeat 20 space
        missing=$(comm -23 <(printf '%s\n' "$@" | LC_ALL=C sort -u) <(asked | decoded | LC_ALL=C sort -u))
        [ -z "$missing" ] && return 0
    done
    echo "# never asked: $missing" >&2
    return 1
}

# --- 1. Started as always: the classic drill, the letters alone, and nothing written. ---
files_in_home >"$work/home-before"
start
skip_until_asked 60 kaf be ra || fail "the classic drill asks its letters"
[ -z "$(comm -23 <(asked | decoded | LC_ALL=C sort) <(letters_of klasik | LC_ALL=C sort))" ] ||
    fail "the classic drill asks only the classic letters"
[ "$(picture_folders)" = "resimler" ] || fail "the classic drill shows the letters alone ($(picture_folders | tr '\n' ' '))"
close "started as always"
files_in_home | cmp -s - "$work/home-before" || fail "started as always, the drill writes nothing"
ok "started as always: the classic letters, alone, and nothing written"

# --- 2. For one run: the whole alphabet at the start of a word. ---
# shellcheck disable=SC2086 # one name a word
start --alphabet=osmanlica --forms=basta
# shellcheck disable=SC2086
skip_until_asked 120 $new_letters || fail "--alphabet=osmanlica asks each of the new letters: $(echo $new_letters)"
[ -z "$(comm -23 <(asked | decoded | LC_ALL=C sort) <(letters_of osmanlica | LC_ALL=C sort))" ] ||
    fail "--alphabet=osmanlica asks only letters of the table"
[ "$(picture_folders | decoded)" = "resimler/başta" ] ||
    fail "--forms=basta shows the pictures of resimler/başta only ($(picture_folders | decoded | tr '\n' ' '))"
close "--alphabet=osmanlica --forms=basta"
files_in_home | cmp -s - "$work/home-before" || fail "a run with the options writes nothing"
# shellcheck disable=SC2086
ok "--alphabet=osmanlica --forms=basta: the recordings of $(echo $new_letters) are opened, the pictures are the start forms, nothing is written"

# --- 3. The menu, by key and by mouse; the choice is kept. ---
start
# F10 opens it on the set that is dealt now (Klasik); Down and Enter choose the next set, Osmanlıca.
xdotool key F10
menu_shown 20 || fail "F10 opens the menu"
xdotool key Down Return
wait_until 10 grep -qsx 'alphabet=osmanlica' "$kept_file" || fail "the set chosen by key is kept in $kept_file"
ok "F10 opens the menu, and the set chosen there by key is kept"
# The mouse on the button opens the menu, on the chosen set; the keys go on to the forms: Sonda.
# shellcheck disable=SC2086
click "$main" $menu_button
menu_shown 20 || fail "a click on the menu button opens the menu"
xdotool key Down Down Down Down Return
wait_until 10 grep -qsx 'forms=sonda' "$kept_file" || fail "the form chosen in the menu opened by the mouse is kept"
ok "a click on the menu button opens the menu, and the form chosen there is kept"
close "after choosing in the menu"
kept=$(md5sum <"$kept_file")

# --- 4. A restart deals as kept, and writes nothing. ---
start
# shellcheck disable=SC2086
skip_until_asked 120 $new_letters || fail "after a restart the kept set (osmanlica) is dealt"
[ "$(picture_folders)" = "resimler/sonda" ] || fail "after a restart the kept form (sonda) is shown ($(picture_folders | tr '\n' ' '))"
close "the restarted drill"
[ "$(md5sum <"$kept_file")" = "$kept" ] || fail "a restart leaves the kept choice as it was"
ok "the menu's choice survives a restart: the whole alphabet, at the end of a word"

# --- 5. An option for one run over the kept choice: the rest as kept, nothing written. ---
files_in_home >"$work/home-kept"
start --forms=ortada
skip_until_asked 60 nef || fail "--forms=ortada keeps the kept set"
[ "$(picture_folders)" = "resimler/ortada" ] || fail "--forms=ortada shows the middle forms ($(picture_folders | tr '\n' ' '))"
close "--forms=ortada"
files_in_home | cmp -s - "$work/home-kept" && [ "$(md5sum <"$kept_file")" = "$kept" ] ||
    fail "a run with an option writes nothing over the kept choice"
ok "--forms=ortada over the kept choice: the kept set in the middle forms, nothing written"

echo "$passed passed, 0 failed"
