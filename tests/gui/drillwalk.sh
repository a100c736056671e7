# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced after controls.sh by the tests that walk the drill as a person does, on Linux (tst_gui.sh) and
# under Wine (tst_wine_program.sh): the splash window, the hand-over by a click, a skip, an answer on each
# choice picture, the home-page link, and closing the main window. Their differences are parameters:
#   drill_patience      seconds the program is given for what a click brings about (Wine is slower)
#   drill_window_wait   seconds a window is given to appear or go
#   drill_opened        the file the stand-in browser writes each address it is given into
#   drill_on_splash SPLASH, drill_on_main MAIN: functions for the platform's own checks of each window
#   drill_keep NAME     a function that keeps the screenshot just taken under that name
# The program must be started already (its id in $pid); the walk ends with it ended.

drill_on_splash() { :; }
drill_on_main() { :; }
drill_keep() { :; }

# walk_drill APP_DIR HOME_PAGE
walk_drill() {
    local app_dir=$1 home_page=$2 splash main w h before turn turns_changed=0 slot verdict deadline
    local right_picture wrong_picture feedback_empty credits_before r0 w0 b0 r1 w1 b1
    right_picture=$(picture_fingerprint "$app_dir/resimler/doğru.bmp")
    wrong_picture=$(picture_fingerprint "$app_dir/resimler/yanlış.bmp")

    splash=$(xsession_wait_window "$drill_window_wait" '^Tolvek$') || fail "the splash window appears"
    read -r _ _ w h <<<"$(geometry_of "$splash")"
    [ "$w $h" = "$splash_size" ] || fail "the splash window is $splash_size as laid out (is $w $h)"
    drill_on_splash "$splash"
    ok "the splash window appears, $w x $h"

    shot "$splash"
    drill_keep splash
    # shellcheck disable=SC2086
    credits_before=$(region $credits)
    deadline=$((SECONDS + drill_patience))
    # shellcheck disable=SC2086
    until [ "$(region $credits)" != "$credits_before" ] || [ $SECONDS -ge $deadline ]; do
        sleep 0.1
        shot "$splash"
    done
    # shellcheck disable=SC2086
    [ "$(region $credits)" != "$credits_before" ] || fail "the credits travel"
    ok "the credits travel"

    # shellcheck disable=SC2086
    click "$splash" $splash_picture
    main=$(xsession_wait_window "$drill_window_wait" 'Tolvek - Elifba') || fail "a click on the splash picture shows the main window"
    no_window_named "$drill_window_wait" '^Tolvek$' || fail "the splash window hides at the hand-over"
    read -r _ _ w h <<<"$(geometry_of "$main")"
    [ "$w $h" = "$main_size" ] || fail "the main window's client area is $main_size as laid out (is $w $h)"
    drill_on_main "$main"
    ok "a click hands over to the main window, $w x $h"

    settled_shot "$main" || fail "the main window finishes drawing"
    drill_keep main
    before=$(counts)
    feedback_empty=$(feedback_region "$app_dir/resimler/doğru.bmp")
    [ "$feedback_empty" != "$right_picture" ] && [ "$feedback_empty" != "$wrong_picture" ] ||
        fail "no feedback picture before the first answer"
    # shellcheck disable=SC2086
    turn=$(region $diamond)

    # shellcheck disable=SC2086
    click "$main" $skip_picture
    wait_for_counts_other_than "$main" "$before" "$drill_patience" || fail "a click on the skip picture changes a count"
    settled_shot "$main" || fail "the main window finishes drawing the new turn"
    drill_keep after-skip
    read -r r0 w0 b0 <<<"$before"
    read -r r1 w1 b1 <<<"$(counts)"
    [ "$r1 $w1" = "$r0 $w0" ] && [ "$b1" != "$b0" ] || fail "the skip counts one blank and nothing else"
    [ "$(feedback_region "$app_dir/resimler/doğru.bmp")" = "$feedback_empty" ] || fail "a skip shows no feedback picture"
    # shellcheck disable=SC2086
    [ "$(region $diamond)" != "$turn" ] && turns_changed=$((turns_changed + 1))
    ok "a click on the skip picture counts one blank"

    for slot in 1 2 3 4; do
        before=$(counts)
        # shellcheck disable=SC2086
        turn=$(region $diamond)
        # shellcheck disable=SC2086
        click "$main" ${choice_pictures[slot - 1]}
        wait_for_counts_other_than "$main" "$before" "$drill_patience" || fail "a click on choice picture $slot changes a count"
        settled_shot "$main" || fail "the main window finishes drawing the new turn"
        drill_keep "after-choice-$slot"
        read -r r0 w0 b0 <<<"$before"
        read -r r1 w1 b1 <<<"$(counts)"
        [ "$b1" = "$b0" ] || fail "an answer leaves the blank count alone"
        if [ "$r1" != "$r0" ] && [ "$w1" = "$w0" ]; then
            [ "$(feedback_region "$app_dir/resimler/doğru.bmp")" = "$right_picture" ] ||
                fail "a right answer shows the right-answer picture"
            verdict=right
        elif [ "$w1" != "$w0" ] && [ "$r1" = "$r0" ]; then
            [ "$(feedback_region "$app_dir/resimler/yanlış.bmp")" = "$wrong_picture" ] ||
                fail "a wrong answer shows the wrong-answer picture"
            verdict=wrong
        else
            fail "an answer raises exactly one of the right and wrong counts"
        fi
        # shellcheck disable=SC2086
        [ "$(region $diamond)" != "$turn" ] && turns_changed=$((turns_changed + 1))
        ok "a click on choice picture $slot is judged $verdict, counted and answered with its picture"
    done
    # A new turn may by chance repeat the one before (1 in 164); two such repeats in five are not chance.
    [ $turns_changed -ge 4 ] || fail "clicks deal new turns ($turns_changed of 5 changed the diamond)"
    ok "every click deals a new turn ($turns_changed of 5 changed the diamond)"

    shot "$main"
    # shellcheck disable=SC2086
    before="$(counts) $(region $diamond)"
    # shellcheck disable=SC2086
    click "$main" $link
    deadline=$((SECONDS + drill_window_wait))
    until [ -s "$drill_opened" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    [ "$(cat "$drill_opened" 2>/dev/null)" = "$home_page" ] ||
        fail "the link opens $home_page (got: $(cat "$drill_opened" 2>/dev/null))"
    sleep 0.6 # a second click of its own, not the second half of a double click
    # shellcheck disable=SC2086
    click "$main" $link_over_bottom_picture
    deadline=$((SECONDS + drill_window_wait))
    until [ "$(wc -l <"$drill_opened")" -ge 2 ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    [ "$(wc -l <"$drill_opened")" -eq 2 ] || fail "the link's row over the bottom picture opens the home page"
    # The address is written from the click's handler: whatever the click did to the window is done.
    settled_shot "$main" || fail "the main window finishes drawing after the link"
    # shellcheck disable=SC2086
    [ "$(counts) $(region $diamond)" = "$before" ] || fail "the link leaves the turn and the counts alone"
    ok "the link opens the home page through the desktop's browser and leaves the drill alone"

    ends_on_close "$main" "closing the main window ends the program with status 0"
    [ -z "$(xdotool search --onlyvisible --name 'Tolvek' 2>/dev/null)" ] || fail "no window is left"
    ok "closing the main window ends the program with status 0, and no window is left"
}
