#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Elifba for 64-bit Windows on this Debian machine, with the same CMake project: the Qt for
# mingw-w64 (once; cached), the letter pictures and recordings with a host build, elifba.exe and its
# Windows tests, then the folder that runs as it is, its zip and its installer:
#   build-windows/dist/: Elifba/, Elifba-VERSION-windows-x64.zip, Elifba-VERSION-windows-x64-setup.exe
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_windows_packages
"$repo/tools/windows/build-qt.sh"

step "Host build: the letter and word recordings, the letter pictures, the tests' fixtures and tools (layout places, voice measure)"
[ -e "$host_build/CMakeCache.txt" ] || (cd "$repo" && cmake --preset dev -B "$host_build" >/dev/null)
cmake --build "$host_build" --parallel "$jobs" --target letter_pictures letter_recordings word_recordings tone_fixture spoken_fixture \
    layout_places voice_measure

step "Windows build"
cmake -S "$repo" -B "$win_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DELIFBA_QT_PREFIX="$qt_prefix" \
    -DCMAKE_BUILD_TYPE=Release -DELIFBA_WERROR=ON -DELIFBA_HOST_BUILD="$host_build" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/tools/windows/wine-qtest.sh" >/dev/null
cmake --build "$win_build" --parallel "$jobs"

step "The folder, its zip and its installer"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
dist=$(sed -n 1p "$win_build/windows-package.txt")
package=$(sed -n 2p "$win_build/windows-package.txt")
folder=$dist/Elifba
rm -rf "$dist"
cmake --install "$win_build" --prefix "$folder" >/dev/null
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec "$mingw_triplet-strip" --strip-unneeded {} +

zip=$dist/$package.zip
# In a UTF-8 locale, so that the Turkish file and folder names (ğayın.bmp, başta) are read and are marked as
# UTF-8 in the zip, as Windows needs to read them so; in the C locale they cannot even be read.
(cd "$dist" && LC_ALL=C.UTF-8 cmake -E tar cf "$zip" --format=zip Elifba)

# The installer's lists: every file of the folder to install, and the same to remove, folders last.
files=$dist/install-files.nsh
unfiles=$dist/uninstall-files.nsh
windows_path() { printf '%s' "$1" | tr / '\\'; }
(
    cd "$folder"
    find . -type d | sort | while read -r dir; do
        rel=${dir#./}
        printf 'SetOutPath "$INSTDIR%s"\n' "$([ "$rel" = . ] || windows_path "\\$rel")"
        find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
            printf 'File "%s"\n' "$folder/${file#./}"
        done
    done >"$files"
    {
        find . -type f | sort | while read -r file; do
            printf 'Delete "$INSTDIR\\%s"\n' "$(windows_path "${file#./}")"
        done
        find . -mindepth 1 -type d | sort -r | while read -r dir; do
            printf 'RMDir "$INSTDIR\\%s"\n' "$(windows_path "${dir#./}")"
        done
    } >"$unfiles"
)
installer=$dist/$package-setup.exe
makensis -V2 -DVERSION="$version" -DNUMERIC_VERSION="$version.0" -DFILES="$files" -DUNFILES="$unfiles" \
    -DICON="$win_build/src/app/elifba.ico" -DLICENCE="$win_build/LICENCE.txt" -DOUTFILE="$installer" \
    "$repo/packaging/windows/elifba.nsi"

echo
echo "Windows folder: $folder ($(du -sh "$folder" | cut -f1))"
echo "Zip:            $zip ($(du -h "$zip" | cut -f1))"
echo "Installer:      $installer ($(du -h "$installer" | cut -f1))"
