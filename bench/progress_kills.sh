#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Kills a progress writer mid-stream, again and again, as a learner's crashes would: after each kill the
# progress file must be readable and hold every answer the writer said it wrote, and the next start
# must clear away the temporary file a killed write leaves.
#
#   bench/progress_kills.sh BUILD_DIR [KILLS]
set -euo pipefail
writer="$1/tests/progresswriter"
kills=${2:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unreadable=0 lost=0 kept=0 temporaries=0
asked() {
    python3 -c 'import json, sys; print(sum(i["asked"] for i in json.load(open(sys.argv[1]))["items"]))' "$1"
}
for _ in $(seq "$kills"); do
    "$writer" "$dir/data" 100000 be >"$dir/said" 2>/dev/null &
    pid=$!
    sleep "0.0$((RANDOM % 9 + 1))"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    said=$(grep -c written "$dir/said" || true)
    temporaries=$((temporaries + $(find "$dir/data" -regex '.*/progress\.json\.[A-Za-z0-9]\{6\}' | wc -l)))
    if ! now=$(asked "$dir/data/progress.json" 2>/dev/null); then
        unreadable=$((unreadable + 1))
        continue
    fi
    if ((now < kept + said)); then lost=$((lost + 1)); fi
    kept=$now
done
"$writer" "$dir/data" 0 be # one more start, which clears away what the last kill left
left=$(find "$dir/data" -regex '.*/progress\.json\.[A-Za-z0-9]\{6\}' | wc -l)
echo "kills $kills: unreadable files $unreadable, kills that lost an answer said to be written $lost," \
    "answers kept $kept, temporary files left by kills $temporaries, left after the next start $left"
