# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests of the Windows build: a session of its own for Windows programs under Wine, in a
# private X server with IceWM (tools/xsession.sh), a private PulseAudio whose one output is a null sink
# (its monitor can be recorded), and a fresh Wine prefix. wine_session_stop tears all of it down.

wine_session_fail() {
    echo "wine session: $*" >&2
    return 1
}

# wine_session_start FOLDER: FOLDER holds the prefix, the sound server's files and the logs.
wine_session_start() {
    WINE_SESSION_DIR=$1
    mkdir -p "$WINE_SESSION_DIR/pulse"
    chmod 700 "$WINE_SESSION_DIR/pulse"
    xsession_start 1280x1024 icewm || return 1
    # One sink and nothing else: no sound card, no other clients' sound.
    HOME="$WINE_SESSION_DIR/pulse" XDG_RUNTIME_DIR="$WINE_SESSION_DIR/pulse" pulseaudio -n --daemonize=no \
        --exit-idle-time=-1 --disable-shm=yes --log-target=stderr \
        -L "module-null-sink sink_name=elifba rate=44100 channels=2" \
        -L "module-native-protocol-unix socket=$WINE_SESSION_DIR/pulse/native auth-anonymous=1" \
        >"$WINE_SESSION_DIR/pulse.log" 2>&1 &
    WINE_SESSION_PULSE=$!
    export PULSE_SERVER="unix:$WINE_SESSION_DIR/pulse/native"
    local tries
    for tries in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || wine_session_fail "PulseAudio did not start: $(cat "$WINE_SESSION_DIR/pulse.log")" ||
        return 1
    export WINEPREFIX="$WINE_SESSION_DIR/prefix" WINEDEBUG=-all
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot --init >"$WINE_SESSION_DIR/wineboot.log" 2>&1 || wine_session_fail "wineboot: $(cat "$WINE_SESSION_DIR/wineboot.log")" ||
        return 1
    wineserver --wait
}

wine_session_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "${WINEPREFIX:-}" ]; then wineserver --kill 2>/dev/null || true; fi
    xsession_stop_process "${WINE_SESSION_PULSE:-}"
    xsession_stop
    WINE_SESSION_PULSE=
}
