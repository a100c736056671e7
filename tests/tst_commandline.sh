#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line, answered without a display: --help and --version on standard output with
# status 0, any other argument refused on standard error with status 2. Without a display, a program
# that went on to open its window would abort instead.
# --alphabet and --forms take only the sets of the letter table and the forms --help lists, each by its id
# or by its name in the menu, in any case, Turkish or not; a refused value is named with all its letters.
# Usage: tst_commandline.sh PROGRAM VERSION LETTER_TABLE
set -euo pipefail

program=$1
version=$2
letter_table=$3
# shellcheck source=programtest.sh
source "$(dirname "${BASH_SOURCE[0]}")/programtest.sh"
# No display: begin_program_test leaves the desktop's out and starts no X server.
begin_program_test commandline

run() { # ARGUMENTS...: sets status; the output lies in $work/out and $work/err
    status=0
    "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
}
check() { # WHAT CONDITION...
    local what=$1
    shift
    "$@" || fail "$what (status $status; out: $(cat "$work/out"); err: $(cat "$work/err"))"
    ok "$what"
}

for answer in --help -h; do
    run "$answer"
    check "$answer: usage on standard output, status 0" \
        eval '[ $status -eq 0 ] && grep -q -- "--help" "$work/out" && grep -q -- "--version" "$work/out" && [ ! -s "$work/err" ]'
done
run --help
for set in $(awk -F '\t' '$1 == "set" { print $2 }' "$letter_table"); do
    check "--help names the letter set $set" eval 'grep -q -- "--alphabet" "$work/out" && grep -q -- "$set" "$work/out"'
done
check "--help names the forms" eval 'grep -q -- "--forms" "$work/out" && grep -q -- "tek|basta|ortada|sonda|karisik" "$work/out"'
check "--help names the word drills" eval 'grep -q -- "--words" "$work/out" && grep -q -- "oku|yaz" "$work/out"'
run --words=lies
check "--words=lies: refused with the accepted values listed" eval 'grep -q -- "--words=oku|yaz" "$work/err"'
for answer in "--alphabet=klasik --help" "--forms=karisik --version"; do
    # shellcheck disable=SC2086 # two arguments
    run $answer
    check "'$answer': a good choice with an answer is answered, status 0" eval '[ $status -eq 0 ] && [ -s "$work/out" ]'
done
for answer in --version -v; do
    run "$answer"
    check "$answer: name and version on standard output, status 0" \
        eval '[ $status -eq 0 ] && [ "$(head -n 1 "$work/out")" = "elifba $version" ] && grep -q "osmanlica-veri" "$work/out" && [ ! -s "$work/err" ]'
done
for refused in --bogus -x -platform extra "" "--help extra" "--version -- --help" "--help=yes" \
    --alphabet=latin --alphabet= --alphabet --forms=yok --forms= \
    "--alphabet=klasik --alphabet=osmanlica" "--forms=tek --forms=sonda" "--forms=sonda extra" \
    --words=lies --words=Oku --words= --words "--words=oku --words=yaz"; do
    # shellcheck disable=SC2086 # "--help extra" is two arguments
    if [[ "$refused" == *" "* ]]; then run $refused; else run "$refused"; fi
    check "'$refused': refused on standard error with status 2, nothing on standard output" \
        eval '[ $status -eq 2 ] && [ ! -s "$work/out" ] && grep -q "^elifba: " "$work/err"'
done
# The spellings of the values, OPTION|VALUE|taken or refused: each set of the letter table by its id and
# its title, and the forms as the menu writes them.
spellings=$(awk -F '\t' '$1 == "set" { print "alphabet|" $2 "|taken"; print "alphabet|" $3 "|taken" }' "$letter_table")
while IFS='|' read -r option value verdict; do
    [ -n "$option" ] || continue
    run "--$option=$value" --version
    if [ "$verdict" = taken ]; then
        check "--$option=$value is taken" \
            eval '[ $status -eq 0 ] && [ "$(head -n 1 "$work/out")" = "elifba $version" ] && [ ! -s "$work/err" ]'
    else
        check "--$option=$value is refused, named with its letters in UTF-8" \
            eval '[ $status -eq 2 ] && grep -qF -- "'\''$value'\''" "$work/err" && iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null'
    fi
done <<SPELLINGS
$spellings
alphabet|KLASIK|taken
alphabet|osmanlıca|taken
alphabet|OSMANLICA|taken
alphabet|Osmanlica|taken
alphabet|osmanlı|refused
alphabet|latin|refused
forms|tek|taken
forms|Tek başına|taken
forms|basta|taken
forms|başta|taken
forms|Başta|taken
forms|BAŞTA|taken
forms|BASTA|taken
forms|ortada|taken
forms|Ortada|taken
forms|sonda|taken
forms|SONDA|taken
forms|karisik|taken
forms|karışık|taken
forms|Karışık|taken
forms|KARIŞIK|taken
forms|baştan|refused
forms|karişik|refused
forms|ön|refused
SPELLINGS

echo "$passed passed, 0 failed"
