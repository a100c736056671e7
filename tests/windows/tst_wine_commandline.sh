#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# elifba.exe's command line under Wine: the Turkish spellings a teacher types in a shortcut are taken, and a
# refused value, which a program of the desktop without a console would refuse unseen, is shown in a box
# titled Elifba as well as on standard error, with all its letters; the box closed, the status is 2.
# Usage: tst_wine_commandline.sh APP_DIR
set -euo pipefail

app_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../programtest.sh
source "$here/../programtest.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

require_tools wine Xvfb icewm xdotool wmctrl
begin_program_test wine-commandline
end_test() { wine_session_stop; }
wine_session_start "$work/session" || fail "a Wine session in a private X server"

for taken in --alphabet=osmanlıca --forms=başta --forms=Karışık; do
    status=0
    (cd "$app_dir" && wine ./elifba.exe "$taken" --version) >"$work/out" 2>"$work/elifba.log" || status=$?
    [ $status -eq 0 ] && grep -q '^elifba ' "$work/out" || fail "$taken is taken (status $status)"
    ok "$taken is taken"
done

(cd "$app_dir" && exec wine ./elifba.exe --forms=baştan) >"$work/out" 2>"$work/elifba.log" &
pid=$!
box=$(xsession_wait_window 60 '^Elifba$') || fail "a refused value is shown in a box"
grep -qF "unknown form 'baştan'" "$work/elifba.log" || fail "the refusal on standard error names the value with its letters"
wmctrl -i -c "$box"
status=0
program_ended 30 || status=$?
[ $status -eq 2 ] || fail "closed, the refusal ends with status 2 (status $status)"
ok "--forms=baştan is refused in a box and on standard error, its letters kept, with status 2"

echo "$passed passed, 0 failed"
