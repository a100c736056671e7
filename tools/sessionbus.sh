# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the program tests and the screenshot tool: a D-Bus session bus of their own, so that the
# desktop's bus (DBUS_SESSION_BUS_ADDRESS), one that dbus-x11 would start for the X server
# (dbus-launch --autolaunch, which outlives the program), or no bus at all change nothing. It offers no
# services to start: whatever a client asks of it is answered at once, and nothing runs but the daemon.
# Any user may connect, as a test may run the program as another user than itself.

sessionbus_fail() {
    echo "sessionbus: $*" >&2
    return 1
}

# sessionbus_start DIR: starts the bus with its socket in DIR and exports its address to every client
# started from now on.
sessionbus_start() {
    local deadline=$((SECONDS + 30)) # a loaded machine starts it slowly
    SESSIONBUS_DIR=$1
    SESSIONBUS_PID=
    command -v dbus-daemon >/dev/null || sessionbus_fail "missing dbus-daemon (see tools/debian-packages.txt)" || return 1
    mkdir -p "$SESSIONBUS_DIR"
    cat >"$SESSIONBUS_DIR/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$SESSIONBUS_DIR/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    # It prints its address once it listens: its socket is there a moment before.
    dbus-daemon --config-file="$SESSIONBUS_DIR/session.conf" --nofork --nopidfile --print-address=3 \
        3>"$SESSIONBUS_DIR/address" >"$SESSIONBUS_DIR/daemon.log" 2>&1 &
    SESSIONBUS_PID=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$SESSIONBUS_DIR/socket"
    # The accessibility bus is found through the session bus, never from outside.
    unset AT_SPI_BUS_ADDRESS
    while [ $SECONDS -lt $deadline ]; do
        [ -s "$SESSIONBUS_DIR/address" ] && return 0
        kill -0 "$SESSIONBUS_PID" 2>/dev/null || break
        sleep 0.05
    done
    sessionbus_fail "the bus did not come up: $(cat "$SESSIONBUS_DIR/daemon.log")"
}

# sessionbus_stop: safe under set -e and in an EXIT trap.
sessionbus_stop() {
    stop_processes "${SESSIONBUS_PID:-}"
    SESSIONBUS_PID=
}
