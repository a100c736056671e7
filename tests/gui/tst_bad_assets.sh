#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Bad assets, with the real program under a private X server: each fault put in place of every letter
# picture, of the feedback pictures, or of every recording (the letters', and the words' in the Yaz word
# drill, which says its readings), or of the sound module. A bad picture must end the program with a message
# naming the file and a non-zero status; a bad recording or module must leave the drill going, silent.
# Usage: tst_bad_assets.sh APP_DIR LAYOUT_PLACES LETTER_TABLE
set -euo pipefail

app_dir=$(cd "$1" && pwd)
layout_places=$2
letter_table=$3 # src/content/letters.tsv
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=controls.sh
source "$here/controls.sh"

require_tools Xvfb icewm xdotool wmctrl setpriv import convert md5sum
begin_program_test bad-assets 1280x1024 icewm
chmod 755 "$work"

# Root reads any file; the program runs as an ordinary user so that an unreadable file is one.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# That user must read the sanitizers' suppression files too, wherever the checkout lies (a folder only
# root may enter, for one): a copy of each goes into the test's own folder.
for variable in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    options=${!variable:-}
    [[ "$options" =~ (^|:)suppressions=([^:]+) ]] || continue
    copy_of_file="$work/${variable,,}.supp"
    cp "${BASH_REMATCH[2]}" "$copy_of_file"
    chmod 644 "$copy_of_file"
    export "$variable=${options/suppressions=${BASH_REMATCH[2]}/suppressions=$copy_of_file}"
done

splash_places || fail "the splash window's places"
main_places || fail "the main window's places"

break_file() { # FAULT FILE
    local fault=$1 file=$2
    case "$fault" in
    missing) rm -f "$file" ;;
    empty) : >"$file" ;;
    truncated) head -c "$(($(stat -c %s "$file") / 2))" "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    not-the-format) echo "Bu bir resim ya da ses dosyası değil." >"$file" ;;
    folder) rm -f "$file" && mkdir "$file" ;;
    unreadable) chmod 000 "$file" ;;
    huge-header) # a bitmap header that claims 100000 x 100000 pixels
        printf 'BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\xa0\x86\x01\x00\xa0\x86\x01\x00\x01\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$file"
        head -c 4096 /dev/urandom >>"$file"
        ;;
    random-50mb) head -c 50000000 /dev/urandom >"$file" ;;
    esac
}

# A copy of the program's folder, with its path holding blanks and Turkish letters (or named
# $folder_name), and FAULT put in place of the given files.
folder_name="Elif Ba ğüşıöç"
prepare() { # FAULT FILES...
    local fault=$1
    shift
    rm -rf "$work/app"
    mkdir -p "$work/app"
    copy="$work/app/$folder_name"
    cp -r "$app_dir" "$copy"
    for file in "$@"; do break_file "$fault" "$copy/$file"; done
    chmod -R a+rX "$copy" 2>/dev/null || true
    [ "$fault" = unreadable ] && for file in "$@"; do chmod 000 "$copy/$file"; done
    mkdir -p "$work/home" && chmod 777 "$work/home"
    : >"$work/elifba.log"
    chmod 666 "$work/elifba.log"
}

start() { # [OPTIONS...]
    (cd "$copy" && exec "${as_user[@]}" env XDG_RUNTIME_DIR= QT_QPA_PLATFORM=xcb ./elifba "$@") \
        >"$work/elifba.log" 2>&1 &
    pid=$!
}

# click_splash: the hand-over's click alone, true once it is made (the main window may then fail to load).
click_splash() {
    local splash
    splash=$(xsession_wait_window 20 '^Tolvek$') || return 1
    # shellcheck disable=SC2086
    click "$splash" $splash_picture
}

# Waits for the failure message, closes it, and sets seen to how the program ended.
failure_seen() { # PATTERN OF THE FILE NAME THE MESSAGE MUST HOLD
    local box status=0
    box=$(xsession_wait_window 20 '^Elifba$') || { seen="no message box"; return; }
    [ -z "$(xdotool search --onlyvisible --name 'Tolvek' 2>/dev/null)" ] || { seen="a window stayed open behind the message"; return; }
    wmctrl -i -c "$box" 2>/dev/null || true
    program_ended "$program_end_seconds" || status=$?
    [ $status -eq 124 ] && { seen="still running after the message"; return; }
    grep -qE "$1" "$work/elifba.log" || { seen="message does not name $1"; return; }
    [ $status -ne 0 ] || { seen="ended with status 0"; return; }
    [ $status -lt 128 ] || { seen="crashed (status $status): $(tr "\n" " " <"$work/elifba.log")"; return; }
    seen="message names the file, status $status"
}

silence_seen() {
    local main status=0 i before
    main=$(xsession_wait_window 20 'Tolvek - Elifba') || { seen="no main window"; return; }
    settled_shot "$main" || { seen="the main window was not drawn"; return; }
    before=$(counts)
    for i in 1 2 3 4 5 6; do
        # shellcheck disable=SC2086
        click "$main" $skip_picture
        sleep 0.2
    done
    wait_for_counts_other_than "$main" "$before" 20 || { seen="the skips were not counted"; return; }
    [ -z "$(xdotool search --onlyvisible --name '^Elifba$' 2>/dev/null)" ] || { seen="a message was shown"; return; }
    kill -0 "$pid" 2>/dev/null || { seen="the program ended"; return; }
    wmctrl -i -c "$main"
    program_ended "$program_end_seconds" || status=$?
    [ $status -eq 0 ] || { seen="ended with status $status"; return; }
    seen="drill went on silent, status 0"
}

rows=()
failed=0
record() { # FAULT ASSET EXPECTED SEEN
    rows+=("$(printf '%-15s %-18s %-30s %s' "$1" "$2" "$3" "$4")")
    case "$4" in
    "message names the file"* | "drill went on silent"*) ;;
    *) failed=$((failed + 1)) ;;
    esac
    stop_processes "$pid"
    pid=
}


# Every letter picture and every recording the program's folder holds, as the build made them.
letter_pictures=()
recordings=()
for file in "$app_dir"/resimler/*.bmp; do
    case "$file" in */doğru.bmp | */yanlış.bmp) ;; *) letter_pictures+=("resimler/${file##*/}") ;; esac
done
word_recordings=()
for file in "$app_dir"/sesler/*.wma; do recordings+=("sesler/${file##*/}"); done
for file in "$app_dir"/sesler/kelimeler/*.wma; do word_recordings+=("sesler/kelimeler/${file##*/}"); done
letters=$(awk -F '\t' '$1 == "letter"' "$letter_table" | wc -l) # one picture and one recording each
[ ${#letter_pictures[@]} -eq "$letters" ] && [ ${#recordings[@]} -eq "$letters" ] || {
    echo "expected $letters letter pictures and $letters recordings in $app_dir" >&2
    exit 1
}
[ ${#word_recordings[@]} -gt 0 ] || { echo "no word recordings in $app_dir/sesler/kelimeler" >&2; exit 1; }

for fault in missing empty truncated not-the-format folder unreadable huge-header random-50mb; do
    prepare "$fault" "${letter_pictures[@]}"
    start
    if click_splash; then
        failure_seen "/resimler/[^/ ]+\.bmp"
        record "$fault" "letter pictures" "named failure, clean end" "$seen"
    else
        record "$fault" "letter pictures" "named failure, clean end" "no splash window"
    fi
done

for fault in missing not-the-format; do
    prepare "$fault" "resimler/doğru.bmp" "resimler/yanlış.bmp"
    start
    if click_splash && main=$(xsession_wait_window 20 'Tolvek - Elifba'); then
        # shellcheck disable=SC2086
        click "$main" ${choice_pictures[0]}
        failure_seen "/resimler/(doğru|yanlış)\.bmp"
        record "$fault" "feedback pictures" "named failure, clean end" "$seen"
    else
        record "$fault" "feedback pictures" "named failure, clean end" "no main window"
    fi
done

for fault in missing empty truncated not-the-format folder unreadable random-50mb; do
    prepare "$fault" "${recordings[@]}"
    start
    if click_splash; then
        silence_seen
        record "$fault" "recordings" "silence, drill goes on" "$seen"
    else
        record "$fault" "recordings" "silence, drill goes on" "no splash window"
    fi
done

# The words' recordings, heard in Yaz at every turn the skip deals (50 MB of noise 600 times over is left
# to the letters' case, the same player).
for fault in missing empty truncated not-the-format folder unreadable; do
    prepare "$fault" "${word_recordings[@]}"
    start --words=yaz
    if click_splash; then
        silence_seen
        record "$fault" "word recordings" "silence, drill goes on" "$seen"
    else
        record "$fault" "word recordings" "silence, drill goes on" "no splash window"
    fi
done

# The GStreamer module in the program's folder: without it (or with a broken one) the drill goes on silent
# and says why once on standard error.
no_module_line="elifba: the sound module could not be loaded"
sound_module=$(cd "$app_dir" && echo modules/*.so)
for fault in missing not-the-format unreadable; do
    prepare "$fault" "$sound_module"
    start
    if click_splash; then
        silence_seen
        said=$(grep -c "$no_module_line" "$work/elifba.log" || true)
        [ "$said" = 1 ] || seen="said $said times why there is no sound: $(tr "\n" " " <"$work/elifba.log")"
        record "$fault" "sound module" "silence, drill goes on" "$seen"
    else
        record "$fault" "sound module" "silence, drill goes on" "no splash window"
    fi
done

# A folder whose name is no text: "Alıştırma" in code page 857, as a zip made on an old Windows unpacks.
# The drill works from it, and a file truly missing there is named with the folder.
folder_name=$(printf 'Al\x8d\x9ft\x8drma')
prepare none
start
if click_splash; then
    silence_seen
    # The sound module is found there too.
    ! grep -q "$no_module_line" "$work/elifba.log" || seen="no sound module: $(tr "\n" " " <"$work/elifba.log")"
    record "none" "folder named in 857" "drill goes on" "$seen"
else
    record "none" "folder named in 857" "drill goes on" "no splash window"
fi
prepare missing "${letter_pictures[@]}"
start
if click_splash; then
    failure_seen "/Al[^/]*t[^/]*rma/resimler/[^/ ]+\.bmp"
    record "missing" "folder named in 857" "failure names the folder" "$seen"
else
    record "missing" "folder named in 857" "failure names the folder" "no splash window"
fi

printf '%-15s %-18s %-30s %s\n' fault asset expected seen
printf '%s\n' "${rows[@]}"
echo "$((${#rows[@]} - failed)) passed, $failed failed"
[ $failed -eq 0 ]
