#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a 関東 map drill in the real program, in a Japanese session under a
# real window manager (openbox) on a 1920 × 1080 virtual display, at the
# scale the program takes there, with clicks on the real map only: each
# prefecture is clicked in turn until the one asked fills in the "done"
# colour, until all seven are found and the end screen keeps them coloured.
#
# usage: map_drill.sh PROGRAM
# With PORTNA_SHOTS set to a folder, a picture of the screen is kept there at
# each step.
set -euo pipefail
program=$1
source "$(dirname "$0")/display.sh"
choose_session_lang

# The middles of 茨城, 栃木, 群馬, 埼玉, 千葉, 東京 and 神奈川 as the map shows
# 関東, in designed pixels inside its border; the border's corner in the
# window (below the menu bar); the colours of a prefecture found and missed.
kanto=("300 173" "227 112" "115 141" "156 225" "277 312" "202 264" "160 328")
map_corner=(113 5)
done_colour="255,200,64"
missed_colour="255,176,176"
answer_colour="255,96,96"

wm_pid=
list_windows() { xdotool search --pid "$portna_pid" getwindowname %@ 2>/dev/null || true; }
window_id() { xdotool search --onlyvisible --pid "$portna_pid" --name "^$1\$" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window_id "$1")" ]; }
gone() { ! shown "$1"; }

start_display 1920x1080x24
start_wm || exit 1

# The scale the program takes on a 1920 × 1080 screen, given so that the
# places below hold whatever the desktop's own settings.
scale=1.75
env -u LC_ALL LANG="$session_lang" "$program" --scale "$scale" >"$work/portna.log" 2>&1 &
portna_pid=$!
poll 10 shown ポルテナ || fail "the main window did not appear"
main=$(window_id ポルテナ)
press "$main" alt+m
poll 3 menu_open || fail "Alt+M did not open the menu"
xdotool key 3
poll 5 shown 地図ドリル || fail "地図ドリル(&3) did not open the map drill"
drill=$(window_id 地図ドリル)
snap map_settings

origin=($(xwininfo -id "$drill" | sed -n 's/.*Absolute upper-left [XY]: *//p'))
echo "map drill at scale $scale, its window at ${origin[0]},${origin[1]}"
at() {  # at X Y: the window's pixel for a designed point of the map
    awk -v x="$1" -v y="$2" -v s="$scale" -v cx="${map_corner[0]}" -v cy="${map_corner[1]}" \
        'BEGIN { printf "%d %d", (cx + x) * s, (cy + y) * s }'
}
click_at() { xdotool mousemove "$((origin[0] + $1))" "$((origin[1] + $2))" click 1; }
colour_at() {  # colour_at X Y: the colour on screen there, as R,G,B
    import -window root -crop "1x1+$((origin[0] + $1))+$((origin[1] + $2))" -depth 8 txt:- 2>/dev/null \
        | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1,\2,\3/p'
}

# 関東 by a click on its option button, then はじめる(&S) by its key.
sleep 0.5
click_at $(awk -v s="$scale" 'BEGIN { printf "%d %d", 585 * s, 167 * s }')
sleep 0.3
xdotool key --window "$drill" alt+s
sleep 0.5
snap map_question

land_colour="192,255,192"
started() { [ "$(colour_at $(at ${kanto[0]}))" = "$land_colour" ]; }
poll 3 started || fail "関東 did not start: $(colour_at $(at ${kanto[0]})) where 茨城 should be"
# Found or missed: what the end screen leaves each prefecture of 関東.
coloured() { [ "$1" = "$done_colour" ] || [ "$1" = "$missed_colour" ]; }
all_found() {
    local point
    for point in "${kanto[@]}"; do
        coloured "$(colour_at $(at $point))" || return 1
    done
}
# The prefecture shown as the right one after the last miss, if any.
shown_answer() {
    local point
    for point in "${kanto[@]}"; do
        [ "$(colour_at $(at $point))" = "$answer_colour" ] && echo "$point" && return
    done
    return 0
}
clicks=0
until all_found; do
    # In an order shuffled each time round, so that the clicks never keep step
    # with the questions (with two left, the drill asks them in turn).
    mapfile -t order < <(printf '%s\n' "${kanto[@]}" | shuf)
    for point in "${order[@]}"; do
        spot=($(at $point))
        coloured "$(colour_at "${spot[@]}")" && continue
        before=$(shown_answer)
        click_at "${spot[@]}"
        clicks=$((clicks + 1))
        ((clicks < 100)) || fail "the drill did not end after $clicks clicks"
        # The program's answer to this click, however long it takes: the
        # prefecture found, or the right one shown elsewhere after a miss
        # (never the one asked before, while two or more are left).
        found_here() { coloured "$(colour_at "${spot[@]}")"; }
        answered() { found_here || [ "$(shown_answer)" != "$before" ]; }
        poll 10 answered || fail "the click on $point got no answer"
        found_here && break
    done
done
snap map_end
echo "  関東 played with $clicks clicks"

echo "map drill: 1 passed, 0 failed"
