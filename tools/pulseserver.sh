#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A private PulseAudio server with one null sink that suspends after a second of idleness, in a folder
# of its own: sourced by the sound-server test, or run as `tools/pulseserver.sh COMMAND...` to run a
# command (the sound benchmark) against such a server. PulseAudio says it is not meant to run as root
# (as CI does) but serves all the same; D-Bus, real-time scheduling and the desktop's own server and
# settings are kept out.

PULSESERVER_SINK=elifba_null
PULSESERVER_IDLE_SECONDS=1

pulseserver_fail() {
    echo "pulseserver: $*" >&2
    return 1
}

# pulseserver_prepare DIR: clients started from now on look for this server alone, whether it runs yet
# or not (PULSE_SERVER), and never start one of their own.
pulseserver_prepare() {
    PULSESERVER_DIR=$1
    PULSESERVER_PID=
    mkdir -p "$PULSESERVER_DIR/home" "$PULSESERVER_DIR/runtime"
    chmod 700 "$PULSESERVER_DIR/runtime"
    printf 'autospawn = no\n' >"$PULSESERVER_DIR/client.conf"
    cat >"$PULSESERVER_DIR/server.pa" <<PA
load-module module-null-sink sink_name=$PULSESERVER_SINK
set-default-source $PULSESERVER_SINK.monitor
load-module module-native-protocol-unix auth-anonymous=1 socket=$PULSESERVER_DIR/native
load-module module-suspend-on-idle timeout=$PULSESERVER_IDLE_SECONDS
PA
    export PULSE_SERVER="unix:$PULSESERVER_DIR/native"
    export PULSE_CLIENTCONFIG="$PULSESERVER_DIR/client.conf"
}

# pulseserver_start: starts the server and waits until it answers.
pulseserver_start() {
    local deadline=$((SECONDS + 30)) # a loaded machine starts it slowly
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null ||
        pulseserver_fail "missing pulseaudio or pactl (see tools/debian-packages.txt)" || return 1
    (cd "$PULSESERVER_DIR" && exec env HOME="$PULSESERVER_DIR/home" XDG_RUNTIME_DIR="$PULSESERVER_DIR/runtime" \
        XDG_CONFIG_HOME="$PULSESERVER_DIR/home" DBUS_SESSION_BUS_ADDRESS="unix:path=$PULSESERVER_DIR/no-bus" \
        pulseaudio --daemonize=no --use-pid-file=no --exit-idle-time=-1 --realtime=no --high-priority=no \
        --disable-shm=yes -n -F "$PULSESERVER_DIR/server.pa" --log-target=stderr) \
        >"$PULSESERVER_DIR/server.log" 2>&1 &
    PULSESERVER_PID=$!
    while [ $SECONDS -lt $deadline ]; do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$PULSESERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    pulseserver_fail "the server did not come up: $(cat "$PULSESERVER_DIR/server.log")"
}

# pulseserver_stop: safe under set -e and in an EXIT trap, also for a server that was stopped (SIGSTOP).
pulseserver_stop() {
    if [ -n "${PULSESERVER_PID:-}" ]; then
        kill -CONT "$PULSESERVER_PID" 2>/dev/null || true
        kill "$PULSESERVER_PID" 2>/dev/null || true
        wait "$PULSESERVER_PID" 2>/dev/null || true
    fi
    PULSESERVER_PID=
}

# pulseserver_sink_state: RUNNING, IDLE or SUSPENDED.
pulseserver_sink_state() {
    pactl list short sinks | awk -v sink="$PULSESERVER_SINK" '$2 == sink { print $NF }'
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    [ $# -gt 0 ] || {
        echo "usage: tools/pulseserver.sh COMMAND [ARGUMENT...]" >&2
        exit 2
    }
    pulseserver_prepare "$(mktemp -d "${TMPDIR:-/tmp}/pulseserver.XXXXXX")"
    trap 'pulseserver_stop; rm -rf "$PULSESERVER_DIR"' EXIT
    pulseserver_start
    export ELIFBA_NULL_SINK=$PULSESERVER_SINK
    status=0
    "$@" || status=$?
    exit $status
fi
