# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tools/dev.sh and the Windows scripts: installs what the given package lists name and this
# machine lacks, as root; otherwise prints the one apt-get line to run and stops.
# shellcheck shell=bash

# install_missing_packages LIST...: each LIST a file of Debian package names, one a line; a # comments out
# the rest of its line.
install_missing_packages() {
    local package missing=()
    for package in $(sed 's/#.*//' "$@"); do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing; install them, then run this command again:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another apt run (an unattended upgrade on a fresh machine) may hold the lock for a while.
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# runtime_packages LIST: the packages of the LIST's run part (tools/debian-packages.txt), one a line.
runtime_packages() {
    awk '/^# \[/ { part = $2 } part == "[run]" && /^[a-z0-9]/ { print $1 }' "$1"
}
