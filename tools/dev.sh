#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up for a fresh Debian 12 machine: installs the missing packages, builds, then runs the program
# (`tools/dev.sh run`) or the whole test suite with every quality gate (`tools/dev.sh test`).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
action=${1:-}
case "$action" in
run | test) ;;
*)
    echo "usage: tools/dev.sh run|test" >&2
    exit 2
    ;;
esac

# shellcheck source=packages.sh
source tools/packages.sh

build() { # preset
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --parallel "$(nproc)"
}

step() { printf '\n== %s\n' "$*"; }

install_missing_packages tools/debian-packages.txt
case "$action" in
run)
    build dev
    exec build/app/elifba
    ;;
test)
    step "Formatting"
    git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
    step "Licence and copyright of every file"
    reuse lint
    step "Build, warnings as errors"
    build ci
    step "Tests"
    ctest --preset ci --parallel "$(nproc)"
    step "Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    build asan
    ctest --preset asan --parallel "$(nproc)"
    step "The Windows build, its zip and installer, and their tests under Wine"
    # Its letter pictures and recordings come from the build above.
    ELIFBA_HOST_BUILD=${ELIFBA_HOST_BUILD:-$here/build-ci} tools/windows/test.sh
    ;;
esac
