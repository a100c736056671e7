#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package in a fresh minimal Debian 12 (debootstrap --variant=minbase bookworm, from this
# machine's own mirror; made once and kept in the build folder, every run on a fresh copy of it):
# installed with apt-get, run from the PATH by an ordinary user on plain ALSA and on PulseAudio, where
# the sound captured must be one of the package's recordings played whole; then purged, leaving nothing.
# Needs root (debootstrap, chroot). Usage: tst_minimal_system.sh BUILD_DIR SOURCE_DIR LAYOUT_PLACES
set -euo pipefail

build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
layout_places=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/packages.sh
source "$here/../../tools/packages.sh"
[ "$(id -u)" -eq 0 ] || {
    echo "skipped: making and entering a minimal system needs root"
    exit 77
}
started=$SECONDS
begin_program_test minimal

# Where the splash picture is clicked inside, as the program lays it out on a screen of the same size,
# without a window manager, as there.
xsession_start 1280x1024 || fail "a private X server"
splash_places || fail "the splash window's places"
xsession_stop

# The Debian mirror this machine installs from: the first binary source for bookworm.
mirror=$(
    {
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
            function flush() { if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ && uri) print uri; types = suites = uri = "" }
            /^Types:/ { types = $0 } /^Suites:/ { suites = $0 } /^URIs:/ { uri = $2 } /^[ \t]*$/ { flush() } END { flush() }'
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk '
            $1 == "deb" { for (i = 2; i < NF; i++) if ($i ~ /^[a-z+]+:\/\//) { if ($(i + 1) == "bookworm") print $i; break } }'
    } | head -n1 || true
)
mirror=${mirror:-http://deb.debian.org/debian}

base="$build_dir/minimal-bookworm"
made_mark="$base.complete" # beside it, so that the system holds nothing of ours
if [ ! -f "$made_mark" ]; then
    rm -rf --one-file-system "$base"
    made=$SECONDS
    debootstrap --variant=minbase bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        fail "debootstrap makes a minimal Debian 12 from $mirror: $(tail -5 "$work/debootstrap.log")"
    touch "$made_mark"
    ok "debootstrap made a minimal Debian 12 from $mirror in $((SECONDS - made)) s"
else
    ok "a minimal Debian 12 made before is reused: $base"
fi

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    fail "cpack builds the package: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/out/elifba_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"

system="$work/system"
cp -a "$base" "$system"
echo "$(grep -c '^Package:' "$system/var/lib/dpkg/status") packages in the minimal system before the install"
cp "$deb" "$system/root/"
# The test's own scripts, in the layout of the source tree.
mkdir -p "$system/test/tests/install" "$system/test/tools" "$build_dir/minimal-bookworm-archives/partial"
cp "$here/in_minimal_system.sh" "$system/test/tests/install/"
cp "$source_dir/tests/programtest.sh" "$system/test/tests/"
cp "$source_dir/tools/xsession.sh" "$source_dir/tools/sessionbus.sh" "$system/test/tools/"
cp /etc/resolv.conf "$system/etc/resolv.conf"

# In a mount namespace of its own, so every mount goes with it: /proc, a fresh /dev/shm, and apt's
# download cache kept in the build folder for the next run.
# The rate the recordings are made at, so that nothing on the way resamples them.
rate=$(ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -of csv=p=0 \
    "$work/unpacked/usr/lib/elifba/sesler/elif.wma")
status=0
unshare --mount --propagation private -- bash -c '
    set -e
    system=$1 archives=$2
    mount -t proc proc "$system/proc"
    mount -t tmpfs -o mode=1777 shm "$system/dev/shm"
    mount --bind "$archives" "$system/var/cache/apt/archives"
    exec chroot "$system" /bin/bash /test/tests/install/in_minimal_system.sh "/root/$3" "$4" "$5"
' inner "$system" "$build_dir/minimal-bookworm-archives" "$(basename "$deb")" "$rate" "$splash_picture" \
    >"$work/inside.log" 2>&1 ||
    status=$?
grep -E '^(ok|not ok) - ' "$work/inside.log" || true
passed=$((passed + $(grep -c '^ok - ' "$work/inside.log" || true)))
[ $status -eq 0 ] || fail "the run inside the minimal system (status $status): $(grep -vE '^(ok|not ok) - ' "$work/inside.log" | tail -20)"

results="$system/results"
# What the program loads at run time came with it: the run part of the project's package list.
for needed in $(runtime_packages "$source_dir/tools/debian-packages.txt"); do
    grep -qE "^$needed(:|$)" "$results/after-install" || fail "installing the package installs $needed"
done
ok "installing the package installs the run part of tools/debian-packages.txt"
for recommends in --no-install-recommends --install-recommends; do
    echo "apt-get install $recommends ./$(basename "$deb") on the minimal system:"
    grep -E '^(Need to get|After this operation)' "$results/pulls$recommends" | sed 's/^/    /'
    sed -n '/^The following NEW packages will be installed:/,/^[^ ]/{/^ /p}' "$results/pulls$recommends" |
        tr -s ' \n' '\n' | grep -v '^$' | sort >"$work/pulled$recommends"
    echo "    $(wc -l <"$work/pulled$recommends") new packages"
done
echo "    the recommendations add: $(comm -13 "$work/pulled--no-install-recommends" "$work/pulled--install-recommends" | tr '\n' ' ')"

# The sound captured on each output against every recording the package holds.
mkdir -p "$work/recordings"
for recording in "$work"/unpacked/usr/lib/elifba/sesler/*.wma; do
    name=$(basename "$recording" .wma)
    ffmpeg -v error -i "$recording" -f s16le -ac 1 -ar "$rate" "$work/recordings/$name.raw" ||
        fail "ffmpeg decodes $recording"
done
# PulseAudio hands the program's sound to its monitor unchanged (a match of 0.99 or more). The paced
# ALSA pipe lets the sound library resync at times, which leaves pieces of the recording shifted:
# there the recording must still lead every other clearly, at 0.6 or more.
matched() { # MIN_SCORE CAPTURE: sets match to what the comparison found
    match=$(/usr/bin/python3 "$here/match_recording.py" "$1" "$2" "$work"/recordings/*.raw 2>&1)
}
alsa_matches=()
for attempt in 1 2 3; do
    capture="$results/alsa-$attempt.raw"
    [ -s "$capture" ] || fail "alsa: sound is captured; the program said: $(cat "$results/elifba-alsa-$attempt.log")"
    if matched 0.6 "$capture"; then
        ok "alsa: the sound captured is one of the package's recordings (start $attempt of 3): $match"
        break
    fi
    alsa_matches+=("start $attempt: $match")
    [ $attempt -lt 3 ] || fail "alsa: the sound captured is one of the package's recordings: ${alsa_matches[*]}"
done
[ -s "$results/pulse.raw" ] || fail "pulse: sound is captured; the program said: $(cat "$results/elifba-pulse.log")"
matched 0.98 "$results/pulse.raw" || fail "pulse: the sound captured is one of the package's recordings: $match"
ok "pulse: the sound captured is one of the package's recordings: $match"
echo "$passed passed, 0 failed, in $((SECONDS - started)) s"
