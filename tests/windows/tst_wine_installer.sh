#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine, as a school's administrator runs it unattended: it installs silently, the
# installed program starts from its folder, and the uninstaller removes everything the installer put
# there: the folder, the Start menu entry and the entry in the list of installed programs.
# Usage: tst_wine_installer.sh INSTALLER VERSION LAYOUT_PLACES LETTER_TABLE
set -euo pipefail

installer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2
layout_places=$3
letter_table=$4 # src/content/letters.tsv
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../gui/controls.sh
source "$here/../gui/controls.sh"
# shellcheck source=../../tools/pulseserver.sh
source "$here/../../tools/pulseserver.sh"
# shellcheck source=winesession.sh
source "$here/winesession.sh"

[ -f "$installer" ] || {
    echo "no installer at $installer" >&2
    exit 1
}
begin_program_test wine-installer
end_test() { wine_session_stop; }

wine_session_start "$work/session" || fail "a Wine session in a private X server"
splash_places || fail "the splash window's places"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Elifba"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Elifba.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Elifba'
# Every file and folder of drive C:, but for the temporary folders, where Windows programs come and go.
files_of_drive_c() { (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -print | sort); }
registry_value() { # NAME: the value in the installed programs' entry, empty when there is none
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
files_of_drive_c >"$work/before"

status=0
wine "$installer" /S >"$work/install.log" 2>&1 || status=$?
[ $status -eq 0 ] || fail "the silent install ends with status 0 (status $status)"
[ -f "$folder/elifba.exe" ] || fail "the program lies in C:\\Program Files\\Elifba"
letters=$(awk -F '\t' '$1 == "letter"' "$letter_table" | wc -l) # a picture and a recording each
[ "$(find "$folder/resimler" -maxdepth 1 -name '*.bmp' | wc -l) $(find "$folder/sesler" -maxdepth 1 -name '*.wma' | wc -l)" = "$((letters + 2)) $letters" ] ||
    fail "the $((letters + 2)) pictures and $letters recordings lie beside it"
# The word drills' recordings in their folder, and their font with its licence.
[ -n "$(find "$folder/sesler/kelimeler" -name '*.wma' | head -n 1)" ] && [ -f "$folder/yazıtipi/Amiri-Regular.ttf" ] &&
    [ -f "$folder/yazıtipi/OFL-1.1.txt" ] && grep -q osmanlica-veri "$folder/LICENCE.txt" ||
    fail "the words' recordings, their font with its licence, and the licence naming the word list lie beside it"
# The pictures of the letters' forms, in folders with Turkish names (başta), reach the zip and the installed
# folder whole: both hold exactly the picture folder of the laid-out folder they were made of.
picture_tree() { (cd "$1" && find . | LC_ALL=C sort); }
laid_out=$(dirname "$installer")/Elifba/resimler
picture_tree "$laid_out" >"$work/laid-out-pictures"
picture_tree "$folder/resimler" | cmp -s - "$work/laid-out-pictures" ||
    fail "the installed picture folder is the laid-out one, with its forms' folders"
python3 - "$(dirname "$installer")/$(basename "$installer" -setup.exe).zip" "$work/zipped" <<'PYTHON' ||
import sys, zipfile
# Names that Windows reads as UTF-8 only when the entry says so; else as the DOS code page, garbled.
with zipfile.ZipFile(sys.argv[1]) as archive:
    for entry in archive.infolist():
        if not entry.filename.isascii() and not entry.flag_bits & 0x800:
            sys.exit("not marked as UTF-8: " + entry.filename)
    archive.extractall(sys.argv[2])
PYTHON
    fail "the zip names its Turkish file and folder names as UTF-8"
picture_tree "$work/zipped/Elifba/resimler" | cmp -s - "$work/laid-out-pictures" ||
    fail "the zip's picture folder is the laid-out one, with its forms' folders"
[ -f "$folder/platforms/qwindows.dll" ] || fail "the Qt platform plugin lies beside it"
[ -f "$shortcut" ] || fail "the Start menu has an entry for Elifba"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "the list of installed programs shows Elifba $version"
[ -n "$(registry_value UninstallString)" ] || fail "the list of installed programs knows the uninstaller"
ok "the installer installs silently: program, assets, Start menu entry, installed-programs entry"

(cd "$folder" && exec wine ./elifba.exe) >"$work/elifba.log" 2>&1 &
pid=$!
splash=$(xsession_wait_window 60 '^Tolvek$') || fail "the installed program shows its splash window"
# shellcheck disable=SC2086
click "$splash" $splash_picture
main=$(xsession_wait_window 60 'Tolvek - Elifba') || fail "the installed program hands over to the main window"
ends_on_close "$main" "closing the installed program ends it with status 0"
ok "the installed program starts, hands over and ends with status 0"

wine "$folder/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the silent uninstall starts"
# The uninstaller runs from a copy of itself in the temporary folder, so that it can remove its own
# file; the command returns at once.
deadline=$(deadline_after 60)
while [ -e "$folder" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
wineserver --wait
[ ! -e "$folder" ] || fail "the uninstaller removes the program's folder (left: $(cd "$folder" && find . | head -5 | tr '\n' ' '))"
[ ! -e "$shortcut" ] || fail "the uninstaller removes the Start menu entry"
[ -z "$(registry_value DisplayName)" ] || fail "the uninstaller removes the installed-programs entry"
files_of_drive_c >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "the uninstaller leaves nothing behind on drive C: ($(head -5 "$work/left" | tr '\n' ' '))"
ok "the uninstaller removes everything the installer put there"
echo "$passed passed, 0 failed"
