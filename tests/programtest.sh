# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tests that run the real program (tests/gui, tests/install): their report lines, and
# waiting for the program, whose process id they keep in $pid and whose output goes to $work/elifba.log.

# require_tools TOOL...: stops the test, before it starts anything, if a tool it drives is missing.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "missing tool: $tool (see tools/debian-packages.txt)" >&2
            exit 1
        }
    done
}

passed=0
ok() {
    echo "ok - $*"
    passed=$((passed + 1))
}
fail() {
    echo "not ok - $*" >&2
    [ -s "$work/elifba.log" ] && sed 's/^/    elifba: /' "$work/elifba.log" >&2
    echo "$passed passed, 1 failed"
    exit 1
}

# program_ended SECONDS: the program's exit status once it has ended (then $pid is cleared), 124 if it
# is still running by then.
program_ended() {
    local deadline=$((SECONDS + $1)) status=0
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 124
        sleep 0.05
    done
    wait "$pid" || status=$?
    pid=
    return $status
}

# ends_on_close WINDOW WHAT: closes the window as its close box does, and fails the test (saying WHAT)
# unless the program then ends with status 0 within 10 seconds.
ends_on_close() {
    local status=0
    wmctrl -i -c "$1"
    program_ended 10 || status=$?
    [ $status -eq 0 ] || fail "$2 (status $status)"
}
