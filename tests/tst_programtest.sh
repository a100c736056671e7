#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The start and clean-up every program test shares (tests/programtest.sh), with probe scripts in place of
# the program: the desktop's session bus, display and settings stay out and the probe gets a bus of its
# own that starts nothing; the clean-up ends a daemon that left the probe's process tree under strace and
# ignores SIGTERM; and a probe that hangs gives up by itself within its CTest time-out, cleaned up, printing
# its program's stacks and its windows.
# Usage: tst_programtest.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=programtest.sh
source "$here/programtest.sh"
require_tools Xvfb icewm strace dbus-daemon dbus-send setsid gdb wmctrl xwininfo
begin_program_test programtest
outside_bus=
end_test() { stop_processes "$outside_bus"; }

# run_probe SECONDS TIMEOUT BODY: runs a probe script that begins as a program test (with a small X
# server and IceWM) and then does BODY; sets status and the probe's output in $work/probe.log. Fails
# unless it ends within SECONDS.
run_probe() {
    local deadline=$(deadline_after "$1") probe
    printf '%s\n' "set -euo pipefail" "source '$here/programtest.sh'" \
        "begin_program_test probe 640x480 icewm" "echo \"\$XSESSION_XVFB\" >'$work/xvfb.pid'" "$3" >"$work/probe.sh"
    ELIFBA_TEST_TIMEOUT=$2 bash "$work/probe.sh" >"$work/probe.log" 2>&1 &
    probe=$!
    while process_alive "$probe" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    process_alive "$probe" && { stop_processes "$probe"; fail "the probe ends within $1 s: $(cat "$work/probe.log")"; }
    status=0
    wait "$probe" || status=$?
}

gone() { # FILE...: true when no process whose id a file holds runs any more
    local file
    for file in "$@"; do
        [ -s "$file" ] || return 1
        ! process_alive "$(cat "$file")" || return 1
    done
}

bus_id() { dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId; }

# --- 1. A live bus of the desktop's, a display, a scale and a browser in the environment. ---
{ read -r address && read -r outside_bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
outside_id=$(DBUS_SESSION_BUS_ADDRESS=$address bus_id)
DBUS_SESSION_BUS_ADDRESS=$address DISPLAY=:4242 QT_SCALE_FACTOR=3 BROWSER=firefox run_probe 30 0 "
echo \"address \$DBUS_SESSION_BUS_ADDRESS\"
echo \"id \$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId)\"
echo \"activatable \$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListActivatableNames | tr -s ' \n' ' ')\"
echo \"leaked \${QT_SCALE_FACTOR:-}\${BROWSER:-}\"
echo \"display \$DISPLAY\""
[ $status -eq 0 ] || fail "the probe begins as a program test with a desktop's bus around it: $(cat "$work/probe.log")"
grep -q "^address unix:path=${TMPDIR:-/tmp}/elifba-probe\.[^/]*/bus/socket$" "$work/probe.log" ||
    fail "the probe's bus is its own, in its work folder: $(grep '^address' "$work/probe.log")"
id=$(sed -n 's/^id *//p' "$work/probe.log")
[ -n "$id" ] && [ "$id" != "$(echo "$outside_id" | tr -d ' ')" ] && [ "$id" != "$outside_id" ] ||
    fail "the probe's bus answers, and is another than the desktop's ($id)"
grep -qE '^activatable *(array \[ *)?org\.freedesktop\.DBus *\]? *$' "$work/probe.log" ||
    fail "the probe's bus starts no services: $(grep '^activatable' "$work/probe.log")"
grep -q '^leaked $' "$work/probe.log" && ! grep -q '^display :4242$' "$work/probe.log" ||
    fail "the desktop's scale, browser and display stay out: $(grep -E '^(leaked|display)' "$work/probe.log")"
gone "$work/xvfb.pid" || fail "the probe's X server ends with it"
ok "with the desktop's bus, display and settings around it, a program test runs on a bus of its own that starts nothing"
[ "$(DBUS_SESSION_BUS_ADDRESS=$address bus_id)" = "$outside_id" ] || fail "the desktop's bus is left alone"
stop_processes "$outside_bus"
outside_bus=

# --- 2. A daemon that leaves the tree under strace, as dbus-launch does, and ignores SIGTERM. ---
rm -f "$work/daemon.pid" "$work/tracer.pid"
run_probe 30 0 "
strace -f -o /dev/null bash -c 'setsid --fork bash -c \"trap \\\"\\\" TERM; echo \\\$\\\$ >$work/daemon.pid; exec sleep 600\"; exec sleep 600' &
pid=\$!
echo \$pid >'$work/tracer.pid'
for i in \$(seq 100); do [ -s '$work/daemon.pid' ] && break; sleep 0.05; done
exit 0"
[ $status -eq 0 ] || fail "the probe starts a traced daemon: $(cat "$work/probe.log")"
gone "$work/daemon.pid" "$work/tracer.pid" "$work/xvfb.pid" ||
    fail "the clean-up ends the daemon strace follows out of the tree, strace and the X server"
ok "the clean-up ends a traced daemon that ignores SIGTERM, then strace and the X server"

# --- 3. A probe that hangs in a command that never ends, its program stuck under strace. ---
rm -f "$work/program.pid"
started=$SECONDS
run_probe 60 6 "
strace -f -o /dev/null bash -c 'echo \$\$ >$work/program.pid; exec sleep 600' &
pid=\$!
sleep 600"
[ $status -ne 0 ] && grep -q '^not ok - the test ends within 5 s' "$work/probe.log" ||
    fail "a hanging probe fails by itself, saying so (status $status): $(cat "$work/probe.log")"
gone "$work/xvfb.pid" "$work/program.pid" || fail "the hanging probe's program and X server end with it"
ok "a probe that hangs fails by itself $((SECONDS - started)) s after it began, within its 6 s time-out and a grace, cleaned up"
program=$(cat "$work/program.pid")
sed -n "/^--- process $program: sleep 600/,/^---/p" "$work/probe.log" | grep -qE '^#0 .*nanosleep' ||
    fail "the hanging probe prints the stack of its traced program, stuck in sleep: $(cat "$work/probe.log")"
grep -q '^--- the window manager.s windows' "$work/probe.log" && grep -q '(the root window)' "$work/probe.log" ||
    fail "the hanging probe prints the windows on its screen: $(cat "$work/probe.log")"
ok "the hanging probe printed the stack of its program, traced by strace, and the windows on its screen"
echo "$passed passed, 0 failed"
