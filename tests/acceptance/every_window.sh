#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual display and, through the keyboard and
# the mouse only, opens every window from the main menu, checks each window's
# title, place and size, plays into both drills and ends the program with
# "おわり(&E)".
#
# usage: every_window.sh PROGRAM MARKS_DIR
# With PORTNA_SHOTS set to a folder, a picture of the screen is kept there at
# each step.
set -euo pipefail
program=$1
marks=$2
source "$(dirname "$0")/display.sh"

# Each window's X window, with no window manager: the client area plus the
# 20 px menu bar where the window has one. The sizes come from the windows'
# own frame model: the outer frame in twips / 15 less the nominal frame
# (borders 4 px sizable and dialog, 1 px single, caption 20 px, menu bar
# 20 px), or the larger client area a window asks for with set_min_client.
#   title                          left top width height
declare -A expected=(
    # 9600 × 7200 twips, sizable, menu: 632 × 432 + 20.
    [ポルテナ]="0 0 632 452"
    # 560 × 460 px, sizable, menu: 552 × 412 + 20; centred for its designed
    # 8250 twips width, 375 twips from the top.
    [マーク調べ]="45 25 552 432"
    [これはどこのマークですか]="45 25 552 432"
    # 5085 × 4260 twips, dialog, menu: 331 wide; the client area grows to
    # 4215 twips (281 px) to take the start button; centred over the main window.
    [ドリル・オプション]="151 98 331 301"
    # 6150 twips wide, sizable, menu: 402 wide; as tall as the status line
    # (top 5040 twips, three lines of 20 px) and a 120 twips margin need:
    # client 404 + 20, outer 6780 twips; centred across, and down no higher
    # than below the main window's menu bar (4 + 20 + 20 px).
    [ドリル]="115 44 402 424"
    # 4365 × 3180 twips, single, no menu; client 4335 × 3255 twips; centred.
    [使い方]="175 134 289 217"
    # 2880 × 1545 twips, dialog, no menu; client 2760 × 1695 twips; not centred.
    [オプション]="191 214 184 113"
    # 8400 × 6400 twips, sizable, menu; client 8280 × 5895 twips; centred for
    # its designed 8280 twips width.
    [ポルテナについて]="44 25 552 413"
)

# Places inside the windows, in pixels of the X window (menu bar included):
# twips / 15, plus 20 under a menu bar.
board_picture_lookup=(65 29)  # inside of Picture1's 1-px border, lookup mode
board_picture_drill=(217 29)  # the same in drill (2)
board_status=(24 388 473 33)  # Label1
start_button=(168 272)        # op_drill's "ドリル始め(&B)", its centre
drill_picture=(153 61)        # PRG's Picture1, inside its border
first_choice=(200 188)        # PRG's Command1(0), its centre
drill_status=(88 356 265 60)  # PRG's Label1
end_button_face=(228 324)     # PRG's dr_end, just inside its left edge
pale_yellow=ffff80

# Titles of the program's visible top-level windows, one a line, sorted;
# drop-down menus (override-redirect) are left out.
program_windows() {
    local id info
    for id in $(xdotool search --onlyvisible --pid "$portna_pid" 2>/dev/null || true); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        [[ $info == *"Override Redirect State: yes"* ]] && continue
        xdotool getwindowname "$id" 2>/dev/null || true
    done | sort
}
list_windows() { program_windows; }

windows_are() { [ "$(program_windows)" = "$(printf '%s\n' "$@" | sort)" ]; }

# Waits until exactly the windows titled TITLE... are on the screen: none
# missing, none twice, none left over.
expect_windows() {
    poll 5 windows_are "$@" || fail "expected the windows: $*"
}

window_id() {
    { xdotool search --all --onlyvisible --pid "$portna_pid" --name "^$1\$" 2>/dev/null || true; } | head -n 1
}

check_geometry() {
    local title=$1 id got x y w h
    id=$(window_id "$title")
    got=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    [ "$got" = "${expected[$title]}" ] || fail "window $title is at/size $got, expected ${expected[$title]}"
    read -r x y w h <<<"$got"
    printf '  %3d × %3d at (%3d, %3d)  %s\n' "$w" "$h" "$x" "$y" "$title"
    snap "$title"
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# The program activates every window it shows.
expect_focus() {
    poll 3 has_focus "$1" || fail "window $(xdotool getwindowname "$1") did not get the keyboard focus"
}

# With no window manager nobody hands the focus on when a window goes away;
# do what a window manager would.
focus_back() {
    poll 1 has_focus "$1" || xdotool windowfocus --sync "$1"
}

# Keys to WINDOW, once it has the focus (here in place of display.sh's,
# which waits for the active window).
press() {
    local id=$1
    shift
    expect_focus "$id"
    xdotool key "$@"
}

click() {  # click WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# One of the main menu's drop-down items, by its access key (Return for the
# first one, "マーク調べ", which has none).
menu_choose() {
    press "$main" alt+m
    poll 3 menu_open || fail "Alt+M did not open the menu"
    xdotool key "$1"
}

region_hash() {  # region_hash WINDOW X Y WIDTH HEIGHT
    import -window "$1" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | md5sum | cut -d ' ' -f 1
}

pixel() {  # pixel WINDOW X Y: rrggbb
    import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}

declare -A mark_of_hash=()
for file in "$marks"/mark_[0-9][0-9].png; do
    index=$(basename "$file" .png)
    mark_of_hash[$(convert "$file" -depth 8 rgb:- | md5sum | cut -d ' ' -f 1)]=$((10#${index#mark_}))
done
[ ${#mark_of_hash[@]} -eq 47 ] || { echo "expected 47 distinct marks in $marks"; exit 1; }
mark_sizes="96x96 94x95 96x95"

# Which prefecture's mark a picture box shows, its inside starting at X Y;
# nothing when it shows none of them.
mark_on_show() {  # mark_on_show WINDOW X Y
    local size hash
    for size in $mark_sizes; do
        hash=$(region_hash "$1" "$2" "$3" "${size%x*}" "${size#*x}")
        [ -n "${mark_of_hash[$hash]:-}" ] && { echo "${mark_of_hash[$hash]}"; return; }
    done
}

shows_mark() { [ "$(mark_on_show "$1" "$2" "$3")" = "$4" ]; }

# Board button i of the sum window, its centre: the nine columns of buttons,
# first and last index, left and top in twips; 1215 × 375 twips, one every 360.
board_button() {
    local i=$1 first last left top
    while read -r first last left top; do
        if ((i >= first && i <= last)); then
            echo $(((left + 607) / 15)) $(((top + 360 * (i - first) + 187) / 15 + 20))
            return
        fi
    done <<'EOF'
0 0 6960 360
1 6 6840 960
7 13 5520 1080
14 22 4200 1800
23 29 2880 2040
30 34 1560 1800
35 38 1560 3720
39 45 240 2160
46 46 120 4920
EOF
}

# status_moved BEFORE WINDOW X Y WIDTH HEIGHT
status_moved() { [ "$(region_hash "${@:2}")" != "$1" ]; }

# Clicks at X Y in WINDOW and waits for the answer to be judged: sets judged
# to "box" when a message box titled BOX_TITLE came up (it is answered with
# Return), to "quiet" when the status line (the region given) changed
# without one.
answer() {  # answer WINDOW X Y BOX_TITLE STATUS_X STATUS_Y STATUS_WIDTH STATUS_HEIGHT
    local id=$1 x=$2 y=$3 box_title=$4 status=("${@:5}") before box tries=100
    before=$(region_hash "$id" "${status[@]}")
    click "$id" "$x" "$y"
    while ((tries-- > 0)); do
        box=$(window_id "$box_title")
        if [ -n "$box" ]; then
            press "$box" Return
            poll 3 status_moved "$before" "$id" "${status[@]}" || fail "no status after the message box"
            # The right answer stays in sight a moment before the next question.
            sleep 1.5
            judged=box
            return
        fi
        status_moved "$before" "$id" "${status[@]}" && { judged=quiet; return; }
        sleep 0.05
    done
    fail "a click at $x,$y in $(xdotool getwindowname "$id") was not judged"
}

start_display 1024x768x24

started=$(date +%s%N)
"$program" --scale 1 >"$work/portna.log" 2>&1 &
portna_pid=$!

echo "windows as measured:"
expect_windows ポルテナ
main=$(window_id ポルテナ)
check_geometry ポルテナ

# Mark lookup: a board button shows its prefecture's mark.
menu_choose Return
expect_windows ポルテナ マーク調べ
board=$(window_id マーク調べ)
check_geometry マーク調べ
tokyo=12
read -r x y <<<"$(board_button $tokyo)"
click "$board" "$x" "$y"
poll 3 shows_mark "$board" "${board_picture_lookup[@]}" $tokyo || fail "東京都 did not show its mark"
press "$board" alt+b
expect_windows ポルテナ

# Drill (1): settings, then the drill itself, answered with the first choice
# until the grade shows; every miss brings the right answer in a message box.
menu_choose 1
expect_windows ポルテナ ドリル・オプション
settings=$(window_id ドリル・オプション)
check_geometry ドリル・オプション
expect_focus "$settings"
click "$settings" "${start_button[@]}"
expect_windows ポルテナ ドリル
drill=$(window_id ドリル)
check_geometry ドリル
expect_focus "$drill"
[ -n "$(mark_on_show "$drill" "${drill_picture[@]}")" ] || fail "the drill shows no mark"
hits=0
misses=0
drill_over() { [ "$(pixel "$drill" "${end_button_face[@]}")" != "$pale_yellow" ]; }
until drill_over; do
    ((hits + misses < 200)) || fail "the drill did not end after $((hits + misses)) answers"
    answer "$drill" "${first_choice[@]}" メッセージ "${drill_status[@]}"
    case $judged in
    box) misses=$((misses + 1)) ;;
    quiet) hits=$((hits + 1)) ;;
    esac
    expect_windows ポルテナ ドリル
done
[ "$hits" -eq 10 ] || fail "the drill ended after $hits right answers, expected 10"
echo "  drill (1): 10 right, $misses wrong, each miss answered by a message box"
snap drill_grade
focus_back "$drill"
press "$drill" alt+e
expect_windows ポルテナ

# Drill (2): a wrong board button brings the right answer in a message box
# titled with the program's short name; the right one passes without.
menu_choose 2
expect_windows ポルテナ これはどこのマークですか
board=$(window_id これはどこのマークですか)
check_geometry これはどこのマークですか
asked=$(mark_on_show "$board" "${board_picture_drill[@]}")
[ -n "$asked" ] || fail "drill (2) shows no mark"
read -r x y <<<"$(board_button $(((asked + 1) % 47)))"
answer "$board" "$x" "$y" PORTNA "${board_status[@]}"
[ "$judged" = box ] || fail "a wrong answer brought no message box"
snap drill2_miss
expect_windows ポルテナ これはどこのマークですか
asked=$(mark_on_show "$board" "${board_picture_drill[@]}")
[ -n "$asked" ] || fail "drill (2) shows no mark after a miss"
read -r x y <<<"$(board_button "$asked")"
answer "$board" "$x" "$y" PORTNA "${board_status[@]}"
[ "$judged" = quiet ] || fail "the right answer brought a message box"
focus_back "$board"
press "$board" alt+b
expect_windows ポルテナ

# The side windows, straight from the menu bar.
for side in "alt+h 使い方" "alt+o オプション" "alt+a ポルテナについて"; do
    read -r key title <<<"$side"
    focus_back "$main"
    press "$main" "$key"
    expect_windows ポルテナ "$title"
    check_geometry "$title"
    press "$(window_id "$title")" alt+b
    expect_windows ポルテナ
done

focus_back "$main"
menu_choose e
expect_end "おわり(&E)"
echo "acceptance: every window opened and closed, program ended with status 0 in $((($(date +%s%N) - started) / 1000000)) ms"
