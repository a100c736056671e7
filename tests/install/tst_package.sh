#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built from the build tree, checked by lintian, unpacked under a folder whose path
# holds blanks and Turkish letters, its documents and desktop files validated, and the installed program
# run through its launcher on the PATH, under a private X server, to its main window; then a learner's
# copy of the program's folder, with pictures of its own, run from there.
# Usage: tst_package.sh BUILD_DIR SOURCE_DIR LAYOUT_PLACES
set -euo pipefail

build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
layout_places=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/packages.sh
source "$here/../../tools/packages.sh"

begin_program_test package

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    fail "cpack builds the package: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/out/elifba_*.deb)
ok "the package builds: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libgstreamer1.0-0; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package depends on the library $needed (Depends: $depends)"
done
# What the program loads at run time: the plugins, the sound outputs and the font.
runtime=$(runtime_packages "$source_dir/tools/debian-packages.txt")
[ -n "$runtime" ] || fail "tools/debian-packages.txt has a run part"
for needed in $runtime; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package depends on $needed (Depends: $depends)"
done
ok "the package depends on Qt and GStreamer and on the run part of tools/debian-packages.txt: $(echo $runtime)"

# Every tag lintian still gives is an info or pedantic one that docs/packaging.md lists with its reason.
status=0
lintian --display-info --pedantic --display-experimental --fail-on error,warning "$deb" >"$work/lintian.log" 2>"$work/lintian.err" ||
    status=$?
sed 's/^/    lintian: /' "$work/lintian.log"
[ $status -eq 0 ] || fail "lintian finds no error and no warning (status $status): $(cat "$work/lintian.log" "$work/lintian.err")"
for tag in $(awk '/^[EWIPXO]: / {print $3}' "$work/lintian.log" | sort -u); do
    grep -q "\`$tag\`" "$source_dir/docs/packaging.md" || fail "docs/packaging.md explains the lintian tag $tag"
done
ok "lintian: no error, no warning; the $(awk '/^[EWIPXO]: / {print $3}' "$work/lintian.log" | sort -u | wc -l) tags left are explained in docs/packaging.md"

prefix="$work/Kurulum Yeri ğüşıöç"
dpkg-deb -x "$deb" "$prefix"
for name in elif ğayın şın lamelif; do
    [ -f "$prefix/usr/lib/elifba/resimler/$name.bmp" ] && [ -f "$prefix/usr/lib/elifba/sesler/$name.wma" ] ||
        fail "the letter $name has its picture and recording beside the program"
done
letters=$(awk -F '\t' '$1 == "letter"' "$source_dir/src/content/letters.tsv" | wc -l) # a picture and a recording each
pictures=$(find "$prefix/usr/lib/elifba/resimler" -maxdepth 1 -type f | wc -l)
recordings=$(find "$prefix/usr/lib/elifba/sesler" -maxdepth 1 -type f | wc -l)
words=$(awk -F '\t' '$1 == "word"' "$source_dir/src/content/words.tsv" | wc -l)
word_recordings=$(find "$prefix/usr/lib/elifba/sesler/kelimeler" -type f -name '*.wma' | wc -l)
# One recording for each modern form said, which words may share: some, never more than the words.
[ "$word_recordings" -gt 0 ] && [ "$word_recordings" -le "$words" ] ||
    fail "the words' recordings lie in sesler/kelimeler ($word_recordings for $words words)"
[ "$(readlink "$prefix/usr/lib/elifba/yazıtipi/Amiri-Regular.ttf")" = ../../../share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf ] ||
    fail "the words' font is a link to the Amiri package's file"
ok "the words' $word_recordings recordings lie in sesler/kelimeler, and their font is the Amiri package's"
[ "$pictures" -eq $((letters + 2)) ] && [ "$recordings" -eq "$letters" ] ||
    fail "the program's folder holds exactly $((letters + 2)) pictures and $letters recordings ($pictures, $recordings)"
[ -L "$prefix/usr/bin/elifba" ] || fail "the launcher is a link"
ok "the program, its $((letters + 2)) pictures and $letters recordings lie together in lib/elifba, with a launcher in bin"

doc="$prefix/usr/share/doc/elifba"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" &&
    grep -q '^License: GPL-3.0-or-later' "$doc/copyright" && grep -q 'OFL-1.1' "$doc/copyright" &&
    grep -q 'espeak-ng' "$doc/copyright" ||
    fail "the copyright file is machine-readable and names the GPL, Amiri's OFL and espeak-ng"
[ "$(zcat "$doc/changelog.gz" | head -n1)" = "elifba ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" ] ||
    fail "the changelog's first entry is the package's version: $(zcat "$doc/changelog.gz" | head -n1)"
manual="$prefix/usr/share/man/man1/elifba.1.gz"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$work/manual.txt" 2>"$work/manual.err" && [ ! -s "$work/manual.err" ] ||
    fail "the manual page formats without a warning: $(cat "$work/manual.err")"
grep -q 'cp -r /usr/lib/elifba ~/elifba' "$work/manual.txt" || fail "the manual page shows how to copy the program's folder"
ok "the copyright file, the changelog and the manual page are there"

desktop-file-validate "$prefix/usr/share/applications/org.tolvek.Elifba.desktop" || fail "the desktop entry is valid"
appstreamcli validate --no-net "$prefix/usr/share/metainfo/org.tolvek.Elifba.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "the metainfo is valid: $(cat "$work/appstream.log")"
for size in 16 32 48; do
    [ "$(identify -format '%wx%h' "$prefix/usr/share/icons/hicolor/${size}x$size/apps/org.tolvek.Elifba.png")" = "${size}x$size" ] ||
        fail "the icon is there at $size pixels"
done
ok "the desktop entry and metainfo validate, the icon is in the hicolor theme"

xsession_start 1280x1024 icewm || fail "a private X server with IceWM"
splash_places || fail "the splash window's places"
main_places || fail "the main window's places"
(cd / && exec env PATH="$prefix/usr/bin:$PATH" QT_QPA_PLATFORM=xcb elifba) >"$work/elifba.log" 2>&1 &
pid=$!
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the installed program shows its splash window"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the installed program hands over to its main window"
# Drawn, its pictures loaded: a picture that failed to load would have ended the drill with a message.
settled_shot "$main" || fail "the installed program's main window finishes drawing"
[ -z "$(xdotool search --onlyvisible --name '^Elifba$' 2>/dev/null)" ] && kill -0 "$pid" 2>/dev/null ||
    fail "the main window runs without a failure"
ok "the installed program runs through its launcher from a folder with blanks and Turkish letters to its main window"
ends_on_close "$main" "closing the installed program ends it with status 0"
ok "closing it ends it"

# The learner's own copy, as the manual page shows it: the program's folder copied out of the package's
# place, every letter picture replaced by a plain magenta one, and the copy started from there.
copy="$work/home/Elifba kopyası"
cp -r "$prefix/usr/lib/elifba" "$copy"
convert -size 153x121 xc:'#ff00ff' "BMP3:$work/own.bmp"
for picture in "$copy"/resimler/*.bmp; do
    case "$picture" in */doğru.bmp | */yanlış.bmp) ;; *) cp "$work/own.bmp" "$picture" ;; esac
done
(cd "$work/home" && exec env QT_QPA_PLATFORM=xcb "$copy/elifba") >"$work/elifba.log" 2>&1 &
pid=$!
splash=$(xsession_wait_window 20 '^Tolvek$') || fail "the copy shows its splash window"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 20 'Tolvek - Elifba') || fail "the copy hands over to its main window"
seen=
for tries in $(seq 50); do
    import -window "$main" "$work/shot.png"
    seen=$(for at in "${choice_pictures[@]}"; do
        convert "$work/shot.png" -format "%[pixel:p{${at/ /,}}] " info:
    done)
    [ "$seen" = "$(printf 'srgb(255,0,255) %.0s' 1 2 3 4)" ] && break
    sleep 0.1
done
[ "$seen" = "$(printf 'srgb(255,0,255) %.0s' 1 2 3 4)" ] ||
    fail "the copy shows its own pictures in the four choice places (seen: $seen)"
ok "a copy of the program's folder, run from the learner's own folder, shows the learner's own pictures"
ends_on_close "$main" "closing the copy ends it with status 0"
echo "$passed passed, 0 failed"
