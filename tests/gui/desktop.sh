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

# identical_columns FILE X Y W H: the share of neighbouring pixel columns of that part that are the same
# from top to bottom; a picture blown up by doubling its pixels has half of them alike.
identical_columns() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | awk '
        NR > 1 { split($1, at, "[,:]"); colour[at[1], at[2]] = $3; if (at[1] > w) w = at[1]; if (at[2] > h) h = at[2] }
        END {
            same = 0
            for (x = 0; x < w; x++) {
                alike = 1
                for (y = 0; y <= h && alike; y++) if (colour[x, y] != colour[x + 1, y]) alike = 0
                same += alike
            }
            printf "%.3f\n", w > 0 ? same / w : 1
        }'
}
