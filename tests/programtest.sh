# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the tests that run the real program (tests/gui, tests/install, tests/windows): their start
# (begin_program_test), their report lines, and waiting for the program, whose process id they keep in
# $pid and whose output goes to $work/elifba.log.

programtest_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)
# shellcheck source=../tools/xsession.sh
source "$programtest_tools/xsession.sh"
# shellcheck source=../tools/sessionbus.sh
source "$programtest_tools/sessionbus.sh"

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
    [ -s "${work:-}/elifba.log" ] && sed 's/^/    elifba: /' "$work/elifba.log" >&2
    # A window manager that crashed (IceWM has, on a loaded machine) leaves no window active or framed.
    if xsession_wm_crashed; then
        echo "    the window manager has ended: $(tail -n 5 "$XSESSION_DIR/wm.log" 2>/dev/null)" >&2
    fi
    # What was on the screen when the test gave up, for a window that did not come or did not go.
    [ -z "${XSESSION_DIR:-}" ] || xsession_windows 2>&1 | sed 's/^/    /' >&2
    echo "$passed passed, 1 failed"
    exit 1
}

# begin_program_test NAME [SIZE [icewm]]: the test's work folder $work (with home/ and runtime/ for the
# program), a session bus of its own, and with a SIZE a private X server of that size, with IceWM if
# asked; everything is ended and removed when the script exits, however it ends. What the machine's own
# desktop would hand the program (its display, bus, scale, theme, browser, home) stays out. The test
# defines end_test to stop what it starts itself, before the rest is torn down.
# Under CTest (ELIFBA_TEST_TIMEOUT, the test's TIMEOUT in seconds) the test gives up by itself in time
# to clean up and report, before CTest would kill it.
begin_program_test() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/elifba-$1.XXXXXX")
    pid=
    programtest_watchdog=
    trap end_program_test EXIT
    trap programtest_stopped TERM
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
        GNOME_DESKTOP_SESSION_ID QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
        QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI \
        BROWSER DEFAULT_BROWSER XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    if [ "${ELIFBA_TEST_TIMEOUT:-0}" -gt 0 ]; then
        programtest_start_watchdog $((ELIFBA_TEST_TIMEOUT * 9 / 10))
    fi
    sessionbus_start "$work/bus" || fail "a session bus of its own"
    if [ $# -ge 2 ]; then
        xsession_start "$2" "${3:-}" || fail "a private X server of $2${3:+ with $3}"
    fi
}

programtest_stopped() {
    # The watchdog's second step would end the program before its stacks are taken.
    : >"$work/stopping"
    stop_processes "$programtest_watchdog"
    programtest_watchdog=
    if [ -e "$work/out-of-time" ]; then
        programtest_explain_stuck >&2
        fail "the test ends within $((ELIFBA_TEST_TIMEOUT * 9 / 10)) s, leaving time to clean up"
    fi
    fail "the test runs to its end (it was stopped)"
}

# programtest_explain_stuck: what a test out of time was waiting for: the stacks of the program ($pid
# and everything below it) and the windows on the screen. Ends the program afterwards, since ending its
# tracer took it out of $pid's tree.
programtest_explain_stuck() {
    local program=()
    echo "# out of time: the program's threads and the windows"
    if [ -n "${pid:-}" ]; then
        mapfile -t program < <(processes_below "$pid")
        program+=("$pid")
        process_stacks "${program[@]}"
    else
        echo "--- no program running"
    fi
    xsession_windows
    stop_processes "${program[@]}"
    pid=
}

# The watchdog sends the script SIGTERM, whose trap fails the test; a foreground command that never
# ends would hold the trap back, so after a while that command gets SIGTERM as well. The script's
# background jobs (the program, the X server) are left to the trap, which first takes the program's
# stacks. While the script waits for a command it starts nothing else, so its command is its youngest
# child (of a pipeline, the last part): the youngest gets SIGTERM, then, if the trap has not started
# within a while (a loaded machine is slow to run it), the next.
programtest_start_watchdog() { # SECONDS
    local script=$$
    (
        watchdog=$BASHPID
        sleep "$1"
        : >"$work/out-of-time"
        kill -TERM "$script"
        programtest_trap_started 5 && exit 0
        while youngest=$(programtest_youngest_child "$script" "$watchdog") && [ -n "$youngest" ]; do
            kill -TERM "$youngest" 2>/dev/null || true
            programtest_trap_started 10 && exit 0
        done
    ) &
    programtest_watchdog=$!
}

programtest_trap_started() { # SECONDS: true once the script's trap has begun, within that time
    local deadline=$(deadline_after "$1")
    until [ -e "$work/stopping" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

programtest_youngest_child() { # PARENT EXCEPT: the child started last (ties go to the higher id)
    # cat fails on a process that ends on the way, which under pipefail would fail the whole search.
    { cat /proc/[0-9]*/stat 2>/dev/null || true; } |
        awk -v parent="$1" -v except="$2" '
            # The command name, in parentheses, may hold blanks and parentheses: the fields after it count
            # from its last ") ".
            { rest = $0; sub(/^.*\) /, "", rest); split(rest, f, " ") }
            f[2] == parent && $1 != except && (f[20] > start || (f[20] == start && $1 + 0 > pid + 0)) {
                start = f[20]; pid = $1
            }
            END { if (pid != "") print pid }'
}

end_program_test() {
    local status=$?
    trap - TERM
    stop_processes "$programtest_watchdog"
    if declare -F end_test >/dev/null; then end_test || true; fi
    stop_processes "${pid:-}"
    xsession_stop
    sessionbus_stop
    rm -rf --one-file-system "$work"
    exit $status
}

# How long a program that was closed or killed may take to end: a loaded machine, and the sanitizers,
# take seconds to tear down Qt and the sound threads; a program that hangs never ends. (program_ended
# waits three times as long under the sanitizers, as every wait does.)
program_end_seconds=30

# wait_until SECONDS COMMAND...: true once the command is, false if it is not within that time.
wait_until() { # SECONDS COMMAND...: true once the command is
    local deadline=$(deadline_after "$1")
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# program_ended SECONDS: the program's exit status once it has ended (then $pid is cleared), 124 if it
# is still running by then.
program_ended() {
    local deadline=$(deadline_after "$1") status=0
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 124
        sleep 0.05
    done
    wait "$pid" || status=$?
    pid=
    return $status
}

# ends_on_close WINDOW WHAT: closes the window as its close box does, and fails the test (saying WHAT)
# unless the program then ends with status 0.
ends_on_close() {
    local status=0
    wmctrl -i -c "$1"
    program_ended "$program_end_seconds" || status=$?
    [ $status -eq 0 ] || fail "$2 (status $status)"
}
