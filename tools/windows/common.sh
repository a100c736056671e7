# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows build and test scripts: where things live, and the Debian packages they need.
# shellcheck shell=bash

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
qt_version=6.4.2
cache_root=${ELIFBA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/elifba}
qt_prefix=$cache_root/qt-$qt_version-mingw64
toolchain=$repo/tools/windows/mingw-w64.cmake
host_build=${ELIFBA_HOST_BUILD:-$repo/build}
win_build=${ELIFBA_WINDOWS_BUILD:-$repo/build-windows}
jobs=${ELIFBA_JOBS:-$(nproc)}

mingw_triplet=x86_64-w64-mingw32

step() { printf '\n== %s\n' "$*"; }

# shellcheck source=../packages.sh
. "$repo/tools/packages.sh"

# Installs what the project's own list and the Windows list name and this machine lacks.
install_windows_packages() {
    install_missing_packages "$repo/tools/debian-packages.txt" "$repo/tools/windows/debian-packages.txt"
}

# Debian source packages come from the same mirrors and suites as the machine's binary packages:
# every Debian entry of the machine's sources, repeated as a deb-src entry.
add_debian_source_entries() {
    local list=/etc/apt/sources.list.d/elifba-deb-src.sources
    [ -e "$list" ] && return 0
    [ "$(id -u)" -eq 0 ] || { echo "Needs root to add $list (Debian source entries)" >&2; exit 1; }
    {
        echo "# Added by Elifba's tools/windows: Debian's sources for the machine's Debian entries"
        for sources in /etc/apt/sources.list.d/*.sources; do
            [ -e "$sources" ] || continue
            [ "$sources" = "$list" ] && continue
            # deb822 stanzas, kept when they are Debian's own (signed by Debian's archive keys)
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && /debian-archive-keyring/ {
                     gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$sources"
        done
    } >"$list.new"
    if [ -e /etc/apt/sources.list ]; then
        # one-line entries: deb [options] URI suite components
        grep -E '^\s*deb\s+(\[[^]]*\]\s+)?\S*debian\S*\s' /etc/apt/sources.list |
            sed -E 's/^\s*deb(\s+\[[^]]*\])?\s+(\S+)\s+(\S+)\s+(.*)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/' >>"$list.new" || true
    fi
    grep -q '^Types: deb-src' "$list.new" || { echo "No Debian entries found in the machine's sources" >&2; rm -f "$list.new"; exit 1; }
    mv "$list.new" "$list"
    apt-get -o DPkg::Lock::Timeout=900 update -qq
}
