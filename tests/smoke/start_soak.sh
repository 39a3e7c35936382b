#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program again and again on a virtual 1920 × 1080 display,
# at the scale it chooses there and at others in turn, while the map is drawn
# beside the toolkit's start: every start must show the main window and be
# ended by the signal sent to it, with nothing said on the way (a sanitizer
# build reports there). A crash, a hang or a report fails it.
#   start_soak.sh PROGRAM [STARTS, default 24]
set -uo pipefail
program=$1
starts=${2:-24}
# shellcheck source=display.sh
. "$(dirname "$0")/display.sh"

# -noreset: with no other client the server would reset between the program's
# look at the screen and the toolkit's connection, slowing every start.
start_display 1920x1080 -noreset
export LANG=ja_JP.UTF-8

scales=("" "--scale 1" "--scale 2" "--scale 3" "--scale 1.25" "--scale 1.5")
for ((n = 0; n < starts; n++)); do
    scale=${scales[n % ${#scales[@]}]}
    # shellcheck disable=SC2086
    "$program" $scale >"$work/portna.log" 2>&1 &
    portna_pid=$!
    shown=
    for _ in $(seq 200); do
        kill -0 "$portna_pid" 2>/dev/null || break
        shown=$(xdotool search --onlyvisible --pid "$portna_pid" --name '^ポルテナ$' 2>/dev/null | head -n 1)
        [ -n "$shown" ] && break
        sleep 0.05
    done
    # A moment for the first paint, which takes the map drawn ahead.
    [ -n "$shown" ] && sleep 0.2
    kill -TERM "$portna_pid" 2>/dev/null
    status=0
    wait "$portna_pid" || status=$?
    portna_pid=
    if [ -z "$shown" ]; then
        fail "start $((n + 1)) (${scale:-its own scale}): no main window in 10 s, status $status"
    elif [ "$status" -ne 143 ]; then
        fail "start $((n + 1)) (${scale:-its own scale}): ended with status $status, not by the signal"
    fi
    if grep -v -e '^QStandardPaths: ' "$work/portna.log" | grep -q .; then
        fail "start $((n + 1)) (${scale:-its own scale}) said:"
        cat "$work/portna.log"
    fi
done
echo "start soak: $starts starts, $failed failed"
[ "$failed" -eq 0 ]
