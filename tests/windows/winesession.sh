# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests of the Windows build, after tools/xsession.sh and tools/pulseserver.sh: a session
# of its own for Windows programs under Wine, in a private X server with IceWM, a private PulseAudio
# whose one output is a null sink (its monitor can be recorded), and a fresh Wine prefix. The session bus
# is the caller's (begin_program_test in tests/programtest.sh, or tools/windows/test.sh).
# wine_session_stop tears all of it down.

wine_session_fail() {
    echo "wine session: $*" >&2
    return 1
}

# wine_session_start FOLDER: FOLDER holds the prefix, the sound server's files and the logs.
wine_session_start() {
    WINE_SESSION_DIR=$1
    mkdir -p "$WINE_SESSION_DIR"
    xsession_start 1280x1024 icewm || return 1
    pulseserver_prepare "$WINE_SESSION_DIR/pulse"
    pulseserver_start || return 1
    export WINEPREFIX="$WINE_SESSION_DIR/prefix" WINEDEBUG=-all
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot --init >"$WINE_SESSION_DIR/wineboot.log" 2>&1 || wine_session_fail "wineboot: $(cat "$WINE_SESSION_DIR/wineboot.log")" ||
        return 1
    wineserver --wait
}

# wine_session_keep_server: from here to wine_session_stop, the session's Wine server and the services it
# starts run on, their output to a log. Started by a program whose output a caller reads to its end (ctest
# reads a test's), they would hold it open for as long as any program of the session runs, and that caller
# could not end before them. (No `wineserver --wait` returns then.)
wine_session_keep_server() {
    wineserver --persistent </dev/null >"$WINE_SESSION_DIR/wineserver.log" 2>&1 || wine_session_fail "wineserver did not start" ||
        return 1
    wine cmd /c exit </dev/null >>"$WINE_SESSION_DIR/wineserver.log" 2>&1 || wine_session_fail "wine: $(cat "$WINE_SESSION_DIR/wineserver.log")"
}

wine_session_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "${WINEPREFIX:-}" ]; then wineserver --kill 2>/dev/null || true; fi
    pulseserver_stop
    xsession_stop
}
