#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built from the build tree, unpacked under a folder whose path holds blanks and
# Turkish letters, its desktop files validated, and the installed program run through its launcher on
# the PATH, under a private X server, to its main window.
# Usage: tst_package.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/xsession.sh
source "$here/../../tools/xsession.sh"
# shellcheck source=../programtest.sh
source "$here/../programtest.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/elifba-package.XXXXXX")
pid=
cleanup() {
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT


(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    fail "cpack builds the package: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/out/elifba_*.deb)
ok "the package builds: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins libgstreamer1.0-0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
    gstreamer1.0-plugins-ugly gstreamer1.0-libav fonts-liberation; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package depends on $needed (Depends: $depends)"
done
ok "the package depends on Qt, the GStreamer plugins and the font"

prefix="$work/Kurulum Yeri ğüşıöç"
dpkg-deb -x "$deb" "$prefix"
for name in elif ğayın şın lamelif; do
    [ -f "$prefix/usr/lib/elifba/resimler/$name.bmp" ] && [ -f "$prefix/usr/lib/elifba/sesler/$name.wma" ] ||
        fail "the letter $name has its picture and recording beside the program"
done
[ "$(ls "$prefix/usr/lib/elifba/resimler" | wc -l)" -eq 30 ] && [ "$(ls "$prefix/usr/lib/elifba/sesler" | wc -l)" -eq 28 ] ||
    fail "the program's folder holds exactly 30 pictures and 28 recordings"
[ -L "$prefix/usr/bin/elifba" ] || fail "the launcher is a link"
ok "the program, its 30 pictures and 28 recordings lie together in lib/elifba, with a launcher in bin"

desktop-file-validate "$prefix/usr/share/applications/org.tolvek.Elifba.desktop" || fail "the desktop entry is valid"
appstreamcli validate --no-net "$prefix/usr/share/metainfo/org.tolvek.Elifba.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "the metainfo is valid: $(cat "$work/appstream.log")"
for size in 16 32 48; do
    [ "$(identify -format '%wx%h' "$prefix/usr/share/icons/hicolor/${size}x$size/apps/org.tolvek.Elifba.png")" = "${size}x$size" ] ||
        fail "the icon is there at $size pixels"
done
ok "the desktop entry and metainfo validate, the icon is in the hicolor theme"

xsession_start 1280x1024 icewm || fail "a private X server with IceWM"
mkdir -p "$work/home"
(cd / && exec env PATH="$prefix/usr/bin:$PATH" HOME="$work/home" QT_QPA_PLATFORM=xcb elifba) >"$work/elifba.log" 2>&1 &
pid=$!
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the installed program shows its splash window"
xdotool mousemove --window "$splash" 469 300 click 1
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the installed program hands over to its main window"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^Elifba$' 2>/dev/null)" ] && kill -0 "$pid" 2>/dev/null ||
    fail "the main window runs without a failure"
ok "the installed program runs through its launcher from a folder with blanks and Turkish letters to its main window"
ends_on_close "$main" "closing the installed program ends it with status 0"
ok "closing it ends it"
echo "$passed passed, 0 failed"
