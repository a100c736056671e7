# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the program tests that run on other desktops (sizes, scales, Wayland): the controls' places
# as the program lays them out there (tools/layout_places), and looking at parts of a screenshot.
# Needs $work, and $layout_places naming the tool.

# places FORM: reads the tool's lines into the array place[NAME]="X Y W H" (device pixels in the client
# area), with place[window]="W H" and place[frame]="LEFT TOP RIGHT BOTTOM".
declare -A place
places() {
    local name rest
    place=()
    while read -r name rest; do
        place[$name]=$rest
    done < <("$layout_places" "$1" 2>/dev/null)
    [ -n "${place[window]:-}" ] || return 1
}

# middle NAME: the middle of a control, "X Y".
middle() {
    local x y w h
    read -r x y w h <<<"${place[$1]}"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# region FILE X Y W H: a fingerprint of that part of a screenshot.
region_of() {
    convert "$1" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum | cut -d' ' -f1
}

# doubled_columns FILE X Y W H: the share of that part's pixel columns that are the same as the next one
# from top to bottom while their other neighbours differ: the mark of a picture blown up by doubling its
# pixels, which shows it at every other column where the picture has detail (a share near 0.5), while a
# sharp picture shows it nowhere (flat stretches, alike in runs, do not count).
doubled_columns() {
    local w=$4 h=$5
    # Each column against the next: any difference in a column makes the pair unlike.
    convert "$1" -crop "${w}x${h}+$2+$3" +repage -depth 8 \
        \( -clone 0 -crop "$((w - 1))x${h}+1+0" +repage \) \( -clone 0 -crop "$((w - 1))x${h}+0+0" +repage \) \
        -delete 0 -compose difference -composite -colorspace gray -threshold 0 \
        -scale "$((w - 1))x1!" -threshold 0 -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { alike[$1 + 0] = ($0 ~ /#000000|gray\(0\)|black/) }
            END {
                n = 0
                for (x in alike) n++
                isolated = 0
                for (x = 0; x < n; x++)
                    if (alike[x] && (x == 0 || !alike[x - 1]) && (x == n - 1 || !alike[x + 1])) isolated++
                printf "%.3f\n", (n > 0 ? isolated / (n + 1) : 0)
            }'
}
