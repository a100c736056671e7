#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run as root inside a fresh minimal Debian 12 by tst_minimal_system.sh: installs the package as a user
# would, runs the program from the PATH as an ordinary user under Xvfb, first on plain ALSA (routed
# into a file), then on PulseAudio (a null sink whose monitor is recorded), and purges the package.
# Everything the host side checks lies in /results; each step reports "ok - ..." or stops with
# "not ok - ...".
# Usage: in_minimal_system.sh PACKAGE.deb SAMPLE_RATE SPLASH_PICTURE ("X Y": where the splash is clicked)
set -euo pipefail

deb=$1
rate=$2
splash_picture=$3
results=/results
mkdir -p "$results"
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
# shellcheck source=../programtest.sh
source "$(dirname "${BASH_SOURCE[0]}")/../programtest.sh"
quiet() { # COMMAND...: its output only if it fails
    "$@" >"$results/step.log" 2>&1 || fail "$* (status $?): $(tail -20 "$results/step.log")"
}
installed_packages() { dpkg-query -W -f='${binary:Package}\n' | sort; }

installed_packages >"$results/before"
for recommends in --no-install-recommends --install-recommends; do
    # apt-get prints what it would install and the sizes, then stops at its question.
    apt-get install "$recommends" --assume-no "$deb" >"$results/pulls$recommends" 2>&1 || true
done
quiet apt-get install -y --no-install-recommends "$deb"
installed_packages >"$results/after-install"
ok "apt-get installs the package into the minimal system: $(comm -13 "$results/before" "$results/after-install" | wc -l) packages"
if ldd /usr/lib/elifba/elifba /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so | grep 'not found'; then
    fail "every library of the program and of its X11 plugin is installed"
fi
ok "every library of the program and of its X11 plugin is installed"

# The tools of the test itself, added only after the package's own dependencies have been checked.
quiet apt-get install -y --no-install-recommends xvfb xauth xdotool dbus-daemon
begin_program_test minimal 1280x1024
chmod 755 "$work" # the learner reaches the test's session bus
jobs_started=()
end_test() { stop_processes "${jobs_started[@]}"; }
useradd --create-home --shell /bin/bash learner
learner_home=/home/learner
# A command prefix rather than a function, so that a job started with it is the command itself.
as_learner=()
learner_session() {
    as_learner=(setpriv --reuid=learner --regid=learner --init-groups env -i PATH=/usr/bin:/bin
        HOME="$learner_home" XDG_RUNTIME_DIR="$learner_home/runtime" DISPLAY="${DISPLAY:-}" LANG=C.UTF-8
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
}
learner_session
"${as_learner[@]}" mkdir -m 700 "$learner_home/runtime"

learner_session

# played_out CAPTURE: true once the capture holds a sound that has ended: something loud, and after it a
# second of silence or a second in which the capture did not grow (an output at rest sends nothing).
played_out() {
    local deadline=$((SECONDS + 30)) size still=0 previous=-1
    while [ $SECONDS -lt $deadline ]; do
        size=$(stat -c %s "$1")
        if [ "$size" = "$previous" ]; then still=$((still + 1)); else still=0; fi
        previous=$size
        od -An -v -td2 -w2 "$1" | awk -v second="$rate" -v still=$still '
            { n++; if ($1 > 300 || $1 < -300) last = n }
            END { exit !(last > 0 && (n - last >= second || still >= 10)) }' && return 0
        sleep 0.1
    done
    return 1
}

# Starts elifba from the PATH as the learner, hands over to the main window, whose first turn speaks
# a letter name, and waits until it has played out into CAPTURE.
first_turn() { # WHAT CAPTURE
    "${as_learner[@]}" elifba >"$results/elifba-$1.log" 2>&1 &
    pid=$!
    splash=$(xsession_wait_window 30 '^Tolvek$') || fail "$1: the program shows its splash window"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$splash" $splash_picture click 1
    xsession_wait_window 30 'Tolvek - Elifba' >/dev/null || fail "$1: the program hands over to its main window"
    played_out "$2" || true # the host side tells what was captured
    kill -0 "$pid" 2>/dev/null || fail "$1: the program runs on"
    stop_processes "$pid"
    pid=
    ok "$1: elifba from the PATH, as an ordinary user, shows its main window"
}

# Plain ALSA, no sound server installed: the learner's default device writes into a pipe that is
# read at the recordings' own pace, 10 ms at a time, and holds no more than 4 KiB, so the program's
# output runs as on a sound card (ALSA's null device alone takes sound as fast as it comes, and the
# sound library then skips and resyncs). The pipe is held open for reading and writing, so that the
# program may open and close it as often as it likes without an end of file.
# The sound library now and then resyncs once at the start on this pipe, which mars the capture;
# three starts, each captured on its own, give the host side a clean one to match.
mkfifo -m 666 "$results/alsa.fifo"
exec 3<>"$results/alsa.fifo"
"${as_learner[@]}" tee "$learner_home/.asoundrc" >/dev/null <<ALSA
pcm.!default {
    type plug
    slave {
        pcm { type file; slave.pcm "null"; file "$results/alsa.fifo"; format "raw" }
        format S16_LE
        rate $rate
        channels 1
    }
}
ALSA
for attempt in 1 2 3; do
    perl -e '
        my $chunk = shift;
        fcntl(STDIN, 1031, 4096) or die "F_SETPIPE_SZ: $!\n";
        while (defined(my $n = sysread(STDIN, my $data, $chunk))) {
            syswrite(STDOUT, $data);
            select(undef, undef, undef, 0.01);
        }' $((rate * 2 / 100)) <&3 >"$results/alsa-$attempt.raw" &
    jobs_started+=($!)
    first_turn "alsa-$attempt" "$results/alsa-$attempt.raw"
    stop_processes "${jobs_started[@]}"
    jobs_started=()
done
exec 3>&-
rm "$learner_home/.asoundrc"

# PulseAudio: the learner's own server with one null sink, whose monitor is recorded. Without rewinds,
# so that the start of a stream, written over the sink's silence, reaches the monitor too.
quiet apt-get install -y --no-install-recommends pulseaudio pulseaudio-utils
"${as_learner[@]}" pulseaudio --daemonize=no -n --exit-idle-time=-1 --log-target=stderr \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=elifba format=s16le rate=$rate channels=1 norewinds=1" \
    >"$results/pulseaudio.log" 2>&1 &
jobs_started+=($!)
for tries in $(seq 100); do "${as_learner[@]}" pactl info >/dev/null 2>&1 && break; sleep 0.1; done
"${as_learner[@]}" pactl info >/dev/null 2>&1 || fail "pulseaudio starts: $(cat "$results/pulseaudio.log")"
"${as_learner[@]}" parec --device=elifba.monitor --format=s16le --rate="$rate" --channels=1 >"$results/pulse.raw" &
jobs_started=($! "${jobs_started[@]}")
# The program starts once the monitor is being recorded.
for tries in $(seq 100); do
    [ -n "$("${as_learner[@]}" pactl list short source-outputs 2>/dev/null)" ] && break
    sleep 0.1
done
first_turn pulse "$results/pulse.raw"
stop_processes "${jobs_started[@]}"
jobs_started=()

# The learner's own copy of the program's folder stays the learner's through a purge.
"${as_learner[@]}" cp -r /usr/lib/elifba "$learner_home/elifba"
rm -f /root/"$(basename "$deb")"
quiet apt-get purge -y elifba
[ -x "$learner_home/elifba/elifba" ] || fail "the learner's copy of the program's folder stays after the purge"
ok "the learner's copy of the program's folder stays after the purge"
dpkg-query -W elifba >/dev/null 2>&1 && fail "the package is gone from dpkg's database after the purge"
left=$(find / -xdev \( -path /proc -o -path /home -o -path "$results" -o -path /test -o -path "$work" \) -prune -o \
    \( -iname '*elifba*' -o -iname '*tolvek*' \) -print)
[ -z "$left" ] || fail "nothing of the package is left after the purge: $left"
ok "apt-get purge leaves nothing of the package"
