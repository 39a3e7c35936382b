#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual display, checks its one window and its
# map, then ends it from the keyboard with Alt+M and "おわり(&E)".
set -euo pipefail
program=$1
map=$2
# shellcheck source=display.sh
. "$(dirname "$0")/display.sh"

# No reset: the window search below connects and leaves while the program
# starts, and a server resetting as its last client leaves refuses the
# program's first connection.
start_display 1024x768 -noreset
unset QT_QPA_PLATFORM

"$program" --scale 1 >"$work/portna.log" 2>&1 &
portna_pid=$!

window=$(main_window)
[ -n "$window" ] || { echo "no window titled ポルテナ"; cat "$work/portna.log"; exit 1; }
count=$(xdotool search --onlyvisible --pid "$portna_pid" 2>/dev/null | wc -l)
[ "$count" -eq 1 ] || { echo "expected one visible window, found $count"; exit 1; }

# With no window manager the client area is the whole X window: 632 × 452.
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "632x452" ] || { echo "window is $geometry, expected 632x452"; exit 1; }

sleep 0.5
import -window "$window" "$work/shot.png"
# The map's frame and picture: the box starts at x 112 and 16 px above the
# client area, which begins under the 20 px menu bar.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
frame=$(pixel "$work/shot.png" 112 200)
case "$frame" in
black | "srgb(0,0,0)") ;;
*) echo "map frame not painted: pixel is $frame"; exit 1 ;;
esac
for point in "20 40" "300 100" "60 200"; do
    set -- $point
    want=$(pixel "$map" "$1" "$2")
    got=$(pixel "$work/shot.png" $((113 + $1)) $((5 + $2)))
    [ "$want" = "$got" ] || { echo "map pixel ($1,$2) is $got, expected $want"; exit 1; }
done

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+m
sleep 0.3
xdotool key e
for _ in $(seq 50); do
    kill -0 "$portna_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$portna_pid" 2>/dev/null; then
    echo "the program did not end after Alt+M, E"
    exit 1
fi
status=0
wait "$portna_pid" || status=$?
portna_pid=
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat "$work/portna.log"; exit 1; }
echo "smoke: 1 passed, 0 failed"
