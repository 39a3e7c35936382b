#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program in a Japanese session under a real window manager
# (openbox) on a 1920 × 1080 virtual display and checks, with the keyboard and
# the mouse only, what the window manager makes of each window: its frame,
# that a click on the main window hides none of the others, that the close
# request (Alt+F4) takes each window's own way back, that pasting with an
# empty clipboard into either text box leaves the program and a drill going,
# that a minimised window comes back from its menu item, and that Alt+F4 on
# the main window ends the program.
#
# usage: window_manager.sh PROGRAM
# With PORTNA_SHOTS set to a folder, a picture of the screen is kept there at
# each step.
set -euo pipefail
program=$1
source "$(dirname "$0")/display.sh"
choose_session_lang

# Places in the windows, in pixels of the X window (menu bar included):
# the drill settings' "ドリル始め(&B)" and the board buttons of 北海道, 青森県,
# 岩手県 and 宮城県, their centres.
start_button=(168 272)
board_buttons=("504 56" "496 96" "496 120" "496 144")
# The middles of the board's and the about window's text boxes.
board_text=(456 344)
about_text=(276 216)

wm_pid=

# The program's windows that the window manager manages (shown or
# minimised), with their titles, bottom to top as it stacks them.
stacking() {
    local id props
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
        props=$(xprop -id "$id" -notype _NET_WM_PID _NET_WM_NAME 2>/dev/null) || continue
        [[ $props == *"_NET_WM_PID = $portna_pid"* ]] || continue
        echo "$id $(sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p' <<<"$props")"
    done
}

list_windows() { stacking; }

window_id() { stacking | awk -v title="$1" '{ id = $1; sub(/^[^ ]* /, "") } $0 == title { print id; exit }'; }

shown() { [ -n "$(window_id "$1")" ]; }
gone() { [ -z "$(window_id "$1")" ]; }

expect_shown() {
    poll 5 shown "$1" || fail "window $1 did not appear"
}

expect_gone() {
    poll 5 gone "$1" || fail "window $1 is still on the screen"
}

# One of the main menu's drop-down items, by its access key (Return for the
# first one, "マーク調べ", which has none).
menu_choose() {
    press "$main" alt+m
    poll 3 menu_open || fail "Alt+M did not open the menu"
    xdotool key "$1"
}

# The window's frame: the buttons it asks the window manager for
# (_MOTIF_WM_HINTS functions: 0x1 all, 0x8 minimise, 0x10 maximise, 0x20
# close) and the actions the window manager grants it, printed on one line.
declare -A asks=() grants=()
measure() {  # measure TITLE ID
    local motif asked=()
    motif=($(xprop -id "$2" _MOTIF_WM_HINTS | grep -o '0x[0-9a-f]*'))
    asks[$1]=$((motif[0] & 1 ? motif[1] : 1))
    grants[$1]=$(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //; s/_NET_WM_ACTION_//g; s/_OB_WM_ACTION_//g; s/,//g')
    ((asks[$1] & 0x21)) && asked+=(close)
    ((asks[$1] & 0x09)) && asked+=(minimise)
    ((asks[$1] & 0x11)) && asked+=(maximise)
    local fixed=
    xprop -id "$2" WM_NORMAL_HINTS | grep -q 'program specified maximum size' && fixed=", fixed size"
    echo "  $1: asks for ${asked[*]:-no buttons}$fixed; granted: ${grants[$1]}"
}

granted() { [[ " ${grants[$1]} " == *" $2 "* ]]; }

# The frame as the window's layout gives it: a control box with its three
# buttons or none, a sizable border that cannot shrink below the designed
# size or a fixed one; every window but the main one transient for it.
check_frame() {  # check_frame TITLE ID control_box|none sizable|fixed
    local title=$1 id=$2 box=$3 border=$4 transient
    measure "$title" "$id"
    if [ "$box" = none ]; then
        ((asks[$title] & 0x39)) && fail "$title asks for buttons: functions ${asks[$title]}"
    else
        ((asks[$title] & 1 || (asks[$title] & 0x38) == 0x38)) || fail "$title asks for no buttons"
    fi
    if [ "$border" = fixed ]; then
        granted "$title" RESIZE && fail "$title can be resized"
        granted "$title" MAXIMIZE_VERT && fail "$title can be maximised"
    else
        granted "$title" RESIZE || fail "$title cannot be resized"
        local size least
        size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " by " h}')
        least=$(xprop -id "$id" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: //p')
        [ "$least" = "$size" ] || fail "$title may shrink to ${least:-nothing}, below its designed $size"
    fi
    transient=$(xprop -id "$id" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$' || true)
    if [ "$id" = "$main" ]; then
        [ -z "$transient" ] || fail "the main window is transient for $transient"
    else
        [ "$transient" = "$main" ] || fail "$title is not transient for the main window"
    fi
    snap "wm_$title"
}

# Every program window except the main one lies above it.
main_lowest() {
    local ids
    ids=($(stacking | cut -d ' ' -f 1))
    [ "${#ids[@]}" -gt 1 ] && [ "${ids[0]}" = "$main" ]
}

# A click on the part of the main window that the others leave free: the
# main window becomes active, and every other window stays above it.
click_main() {
    local before
    before=$(stacking | wc -l)
    xdotool mousemove --window "$main" 620 300 click 1
    poll 3 active "$main" || fail "a click did not activate the main window"
    poll 3 main_lowest || fail "a click on the main window hid another window behind it"
    [ "$(stacking | wc -l)" = "$before" ] || fail "a click on the main window changed the open windows"
}

# Alt+F4 asks the window manager to close WINDOW: a WM_DELETE_WINDOW request.
close_request() {
    press "$1" alt+F4
}

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
in_state() { [ "$(wm_state "$1")" = "$2" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Minimises WINDOW through the window manager, brings the main window back as
# a task switcher would where the window manager minimised it along, and
# shows WINDOW again with the main menu's KEY: WINDOW must come back, mapped,
# in front and active.
minimise_and_bring_back() {  # minimise_and_bring_back TITLE KEY
    local title=$1 key=$2 id along=
    id=$(window_id "$title")
    xdotool windowminimize "$id"
    poll 3 in_state "$id" Iconic || fail "$title did not minimise"
    if in_state "$main" Iconic; then
        along=" (the main window went along)"
        timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
        poll 3 in_state "$main" Normal || fail "the main window did not come back"
    fi
    in_state "$id" Normal && along+=" and came back with it"
    press "$main" "$key"
    poll 3 in_state "$id" Normal || fail "$title did not come back from its menu item"
    poll 3 viewable "$id" || fail "$title came back unmapped"
    poll 3 active "$id" || fail "$title came back inactive"
    [ "$(stacking | tail -n 1 | cut -d ' ' -f 1)" = "$id" ] || fail "$title came back behind another window"
    echo "  $title: minimised$along; its menu item brings it to the front"
}

start_display 1920x1080x24
start_wm || exit 1

env -u LC_ALL LANG="$session_lang" "$program" --scale 1 >"$work/portna.log" 2>&1 &
portna_pid=$!

echo "frames under openbox, LANG=$session_lang:"
expect_shown ポルテナ
main=$(window_id ポルテナ)
check_frame ポルテナ "$main" control_box sizable

# The board, then the side windows over it, each above the main window.
menu_choose Return
expect_shown マーク調べ
check_frame マーク調べ "$(window_id マーク調べ)" none sizable
click_main
for side in "alt+h 使い方 fixed" "alt+o オプション fixed" "alt+a ポルテナについて sizable"; do
    read -r key title border <<<"$side"
    press "$main" "$key"
    expect_shown "$title"
    check_frame "$title" "$(window_id "$title")" none "$border"
done
click_main
snap wm_stacked

# Close requests, each window's own way back.
echo "close requests:"
for title in ポルテナについて 使い方 オプション マーク調べ; do
    close_request "$(window_id "$title")"
    expect_gone "$title"
    shown ポルテナ || fail "the main window went with $title"
    echo "  $title: put away, the main window stays"
done

menu_choose 1
expect_shown ドリル・オプション
settings=$(window_id ドリル・オプション)
check_frame ドリル・オプション "$settings" none fixed
click_main
close_request "$settings"
expect_gone ドリル・オプション
echo "  ドリル・オプション: put away"

menu_choose 1
expect_shown ドリル・オプション
settings=$(window_id ドリル・オプション)
xdotool mousemove --window "$settings" "${start_button[@]}" click 1
expect_shown ドリル
drill=$(window_id ドリル)
gone ドリル・オプション || fail "the drill settings stayed open with the drill"
check_frame ドリル "$drill" none sizable
click_main
close_request "$drill"
expect_gone ドリル
echo "  ドリル: put away"

menu_choose 2
expect_shown これはどこのマークですか
board=$(window_id これはどこのマークですか)
check_frame これはどこのマークですか "$board" none sizable

# A wrong answer's message box (the drill settings opened above turned on
# showing the right answer), over the board; its close request answers it.
# Four right answers in a row, one chance in 47 each, would leave no box.
for button in "${board_buttons[@]}"; do
    xdotool mousemove --window "$board" $button click 1
    poll 1 shown PORTNA && break
done
expect_shown PORTNA
box=$(window_id PORTNA)
[ "$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')" = "$board" ] || fail "the message box is not transient for the board"
measure PORTNA "$box"
snap wm_message_box
close_request "$box"
expect_gone PORTNA
shown これはどこのマークですか || fail "answering the message box closed the board"
close_request "$board"
expect_gone これはどこのマークですか
echo "  これはどこのマークですか: put away"

# Pasting with an empty clipboard, as on a fresh login, into both text boxes
# while a drill is open, by Ctrl+V, Shift+Insert and the middle button: the
# program and the drill go on.
echo "pasting with an empty clipboard:"
menu_choose 1
expect_shown ドリル・オプション
xdotool mousemove --window "$(window_id ドリル・オプション)" "${start_button[@]}" click 1
expect_shown ドリル
drill=$(window_id ドリル)
menu_choose Return
expect_shown マーク調べ
press "$main" alt+a
expect_shown ポルテナについて
for box in "マーク調べ ${board_text[*]}" "ポルテナについて ${about_text[*]}"; do
    read -r title x y <<<"$box"
    id=$(window_id "$title")
    xdotool mousemove --window "$id" "$x" "$y" click 1
    for way in ctrl+v shift+Insert middle; do
        if [ "$way" = middle ]; then xdotool click 2; else press "$id" "$way"; fi
        sleep 0.3
        program_ended && fail "pasting by $way into $title's text box ended the program"
        shown ドリル || fail "pasting by $way into $title's text box closed the drill"
    done
    echo "  $title: Ctrl+V, Shift+Insert and the middle button; the program and the drill go on"
done
for title in ポルテナについて マーク調べ ドリル; do
    close_request "$(window_id "$title")"
    expect_gone "$title"
done

echo "minimised windows:"
press "$main" alt+o
expect_shown オプション
minimise_and_bring_back オプション alt+o
press "$main" alt+a
expect_shown ポルテナについて
minimise_and_bring_back ポルテナについて alt+a

# The main window's close request ends the program, with whatever is open.
close_request "$main"
expect_end "Alt+F4 on the main window"
echo "window manager: 1 passed, 0 failed"
