#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the smallest Qt for 64-bit Windows that Elifba needs, from Debian's qt6-base source, with
# Debian's mingw-w64 GCC, into a cache folder keyed by the Qt version; does nothing when it is there.
# The host's Qt tools (moc, rcc, uic) from qt6-base-dev-tools serve the cross build.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ -e "$qt_prefix/.complete" ]; then
    echo "Qt $qt_version for mingw-w64: $qt_prefix (cached)"
    exit 0
fi

install_windows_packages
add_debian_source_entries
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case "$host_qt" in
"$qt_version"*) ;;
*)
    echo "The host's Qt tools are $host_qt; the cross build needs $qt_version's" >&2
    exit 1
    ;;
esac

work=$cache_root/qt-$qt_version-mingw64-build
rm -rf "$work" "$qt_prefix"
mkdir -p "$work"
cd "$work"
step "Qt $qt_version source (Debian's qt6-base, with Debian's patches)"
apt-get source -qq "qt6-base=$host_qt" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true
source_dir=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
[ -n "$source_dir" ] || { echo "apt-get source qt6-base gave no source folder" >&2; exit 1; }

# The toolchain file goes with the Qt it built, so the cache stays usable from any clone.
mkdir -p "$qt_prefix"
cp "$toolchain" "$qt_prefix/mingw-w64.cmake"

step "Configure"
# Why the less obvious switches: Debian's source drops wintab (no tablet events), Debian makes zstd
# shared-only, and Qt 6.4 cannot link the Windows platform plugin with direct2d off and directwrite3 on.
mkdir -p build
cd build
"$source_dir/configure" -prefix "$qt_prefix" -xplatform win32-g++ -qt-host-path /usr \
    -release -shared -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu -no-zstd -no-pkg-config \
    -no-feature-vulkan -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3 \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml -no-feature-concurrent \
    -no-freetype -no-fontconfig \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
    { tail -n 60 configure.log >&2; exit 1; }

step "Build with $jobs jobs"
cmake --build . --parallel "$jobs" >build.log 2>&1 || { tail -n 60 build.log >&2; exit 1; }
cmake --install . >install.log 2>&1 || { tail -n 30 install.log >&2; exit 1; }
touch "$qt_prefix/.complete"
cd /
rm -rf "$work"
echo "Qt $qt_version for mingw-w64: $qt_prefix ($(du -sh "$qt_prefix" | cut -f1))"
