# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the program tests, the screenshot tool and the window benchmark: a private X server on a display
# that Xvfb picks free itself, with or without a window manager, and torn down again by xsession_stop.
# IceWM is the window manager because it honours the windows' hints: a title bar with only a close box
# for the main window, no frame and no taskbar button for the splash.

# deadline_after SECONDS: the value of $SECONDS at which a wait of that long gives up; ELIFBA_TEST_SLOWDOWN
# times as long under the sanitizers (the program tests' time-outs are too), since a wait is there for
# a program that hangs, not for one that is slow.
deadline_after() {
    echo $((SECONDS + $1 * ${ELIFBA_TEST_SLOWDOWN:-1}))
}

xsession_fail() {
    echo "xsession: $*" >&2
    return 1
}

# xsession_start WIDTHxHEIGHT [icewm]: exports DISPLAY; XSESSION_DIR holds the logs.
xsession_start() {
    local size=$1 wm=${2:-} deadline=$((SECONDS + 30)) # a loaded machine starts them slowly
    XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$XSESSION_DIR/display" \
        >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_XVFB=$!
    while [ $SECONDS -lt $deadline ]; do
        [ -s "$XSESSION_DIR/display" ] && break
        kill -0 "$XSESSION_XVFB" 2>/dev/null || xsession_fail "Xvfb did not start: $(cat "$XSESSION_DIR/xvfb.log")" || return 1
        sleep 0.1
    done
    [ -s "$XSESSION_DIR/display" ] || xsession_fail "Xvfb gave no display number" || return 1
    export DISPLAY=":$(head -n1 "$XSESSION_DIR/display")"
    XSESSION_WM=
    [ "$wm" != icewm ] || xsession_start_icewm $((deadline - SECONDS))
}

# xsession_start_icewm SECONDS: starts IceWM and waits for it, at most SECONDS.
xsession_start_icewm() {
    local deadline=$(deadline_after "$1") property
    # One that ended leaves its announcement, free area and list of windows on the root window: gone
    # first, so that what is there next is the new one's.
    for property in _NET_SUPPORTING_WM_CHECK _NET_WORKAREA _NET_CLIENT_LIST; do
        xprop -root -remove "$property" 2>/dev/null || true
    done
    # A home of its own, so that no user settings of IceWM come in.
    HOME="$XSESSION_DIR" icewm >>"$XSESSION_DIR/wm.log" 2>&1 &
    XSESSION_WM=$!
    # Up once it has set the free area beside its task bar, which it does after announcing itself: the
    # windows are placed in it, and the tests read it.
    while [ $SECONDS -lt $deadline ]; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= [0-9]' && return 0
        kill -0 "$XSESSION_WM" 2>/dev/null || break
        sleep 0.1
    done
    xsession_fail "icewm did not come up: $(cat "$XSESSION_DIR/wm.log")" || return 1
}

# xsession_wm_manages SECONDS ID: true once the window manager lists window ID (decimal) among its windows.
xsession_wm_manages() {
    local deadline=$(deadline_after "$1") hex
    hex=$(printf '0x%x' "$2")
    until xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -qw -- "$hex"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# xsession_restart_crashed_wm WHEN: starts IceWM again if it has crashed, saying so (IceWM 3.3 crashes now
# and then on a loaded machine where many windows come and go).
xsession_restart_crashed_wm() {
    xsession_wm_crashed || return 0
    echo "# IceWM ended $1 ($(tail -n 1 "$XSESSION_DIR/wm.log")); started again" >&2
    xsession_start_icewm 30
}

# xsession_wm_crashed: true when the window manager started by xsession_start has ended.
xsession_wm_crashed() {
    [ -n "${XSESSION_WM:-}" ] && ! process_alive "$XSESSION_WM"
}

# processes_below PID...: every process that each one started, down the tree, and every process that
# one of them traces (strace -f follows a child that leaves the tree, as a daemon does), the lowest first.
# Read from /proc alone, so that it works in a minimal system too; cat reads on past a process that ends
# on the way, where awk would stop.
processes_below() {
    cat /proc/[0-9]*/status 2>/dev/null | awk -v roots="$*" '
        /^Pid:/ { pid = $2 } /^PPid:/ { parent[pid] = $2 } /^TracerPid:/ { tracer[pid] = $2 }
        function below(p,   q) {
            for (q in parent)
                if (!(q in seen) && (parent[q] == p || tracer[q] == p)) { seen[q] = 1; below(q); print q }
        }
        END { n = split(roots, r, " "); for (i = 1; i <= n; i++) below(r[i]) }'
}

process_alive() { # PID: true while it runs (a process that has ended but not been waited for does not)
    local state
    state=$(awk '/^State:/ { print $2 }' "/proc/$1/status" 2>/dev/null) && [ -n "$state" ] && [ "$state" != Z ]
}

# stop_processes PID...: ends each process with everything below it. SIGTERM first, to the lowest first
# (strace ignores it, its tracees do not), then, after a grace period of STOP_GRACE seconds (5), SIGKILL by
# process id to whatever is left. Safe under set -e and in an EXIT trap; empty ids are skipped, and a
# stopped process's status is no failure here.
stop_processes() {
    local roots=() all=() p deadline
    for p in "$@"; do [ -n "$p" ] && roots+=("$p"); done
    [ ${#roots[@]} -gt 0 ] || return 0
    mapfile -t all < <(processes_below "${roots[@]}")
    all+=("${roots[@]}")
    kill -TERM "${all[@]}" 2>/dev/null || true
    kill -CONT "${all[@]}" 2>/dev/null || true # a stopped process takes its SIGTERM only once it goes on
    deadline=$((SECONDS + ${STOP_GRACE:-5}))
    for p in "${all[@]}"; do
        while process_alive "$p" && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    done
    # A process may end between the look and the kill: under set -e a failed kill would end the caller
    # at once, silently (an EXIT trap with a status of 1 and no word why).
    for p in "${all[@]}"; do
        if process_alive "$p"; then kill -KILL "$p" 2>/dev/null || true; fi
    done
    for p in "${roots[@]}"; do wait "$p" 2>/dev/null || true; done
    return 0
}

# process_stacks PID...: prints the stack of every thread of each process, with gdb. A traced process
# cannot be attached, so each one's tracer (strace) is ended first with SIGKILL, which it cannot ignore
# and which leaves its tracees running; the caller keeps the ids, since a process whose tracer was its
# parent now hangs below init and no longer below the tracer.
process_stacks() {
    local p tracer deadline
    for p in "$@"; do
        tracer=$(awk '/^TracerPid:/ { print $2 }' "/proc/$p/status" 2>/dev/null) || continue
        [ "${tracer:-0}" -eq 0 ] || kill -KILL "$tracer" 2>/dev/null || true
    done
    for p in "$@"; do
        process_alive "$p" || continue
        [ "$(cat "/proc/$p/comm" 2>/dev/null)" != strace ] || continue
        deadline=$((SECONDS + 5))
        while [ "$(awk '/^TracerPid:/ { print $2 }' "/proc/$p/status" 2>/dev/null)" != 0 ] && [ $SECONDS -lt $deadline ]; do
            sleep 0.05
        done
        echo "--- process $p: $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"
        timeout 60 gdb -q -batch -nx -iex 'set debuginfod enabled off' -ex 'set pagination off' \
            -ex 'thread apply all bt' -p "$p" 2>&1 </dev/null |
            grep -vE '^\[(New LWP|Thread debugging|Inferior)|^Using host libthread_db|^(warning|Download)' || true
    done
}

# xsession_windows: the windows of the X server, as the window manager lists them and as the server
# holds them; bounded in time, since the server may be what hangs.
xsession_windows() {
    [ -n "${DISPLAY:-}" ] || return 0
    echo "--- the window manager's windows (wmctrl -l -p -G) on $DISPLAY:"
    timeout 10 wmctrl -l -p -G 2>&1 || true
    echo "--- the named windows of the X server (xwininfo -root -tree):"
    timeout 10 xwininfo -root -tree 2>&1 | grep -vE '^ +0x[0-9a-f]+ \(has no name\)' || true
}

# xsession_stop: safe under set -e and in an EXIT trap.
xsession_stop() {
    stop_processes "${XSESSION_WM:-}"
    stop_processes "${XSESSION_XVFB:-}"
    if [ -n "${XSESSION_DIR:-}" ]; then rm -rf "$XSESSION_DIR"; fi
    XSESSION_WM= XSESSION_XVFB= XSESSION_DIR=
}

# xsession_wait_window SECONDS REGEX: prints the id of the first visible window whose name matches.
xsession_wait_window() {
    local deadline id
    deadline=$(deadline_after "$1")
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.05
    done
    return 1
}
