#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks (Release) and runs them: first headless on the
# offscreen platform at scale 1, then the start-up, the clicks and the memory
# again on virtual 1920 × 1080 and 3840 × 2160 X displays when Xvfb is there,
# at the scale the program takes on each (the floor at the same scale). Each benchmark runs
# several times, interleaved with the others so that a busy machine weighs on
# all alike; the summary at the end gives the medians.
#   bench/run.sh [build dir, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}
repetitions=${BENCH_REPETITIONS:-5}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPORTNA_WERROR=ON \
    -DPORTNA_BENCH=ON -DPORTNA_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

run() {  # run OUTPUT [benchmark options...]
    local out=$1
    shift
    "$dir/bench/portna_bench" --benchmark_color=false --benchmark_repetitions="$repetitions" \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" | tee "$out"
}

# Headless at the scale of 1, given: the offscreen platform's screen is
# nobody's to fit, and measuring it would take the program a short-lived
# QGuiApplication, as it does where it cannot ask an X server.
echo "== offscreen platform"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 run "$work/offscreen.txt"

# On a virtual X display of the given size, at the scale the program chooses
# there (the floor at the same): 1.75 on 1920 × 1080, 3 on 3840 × 2160.
on_x() {  # on_x SIZE OUTPUT [benchmark options...]
    local size=$1 out=$2
    shift 2
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb run "$out" "$@"
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

if command -v Xvfb >/dev/null; then
    echo "== X11 (Xvfb 1920 × 1080)"
    on_x 1920x1080 "$work/x11.txt" --benchmark_filter='StartToFirstPaint|Click|PeakMemory'
    echo "== X11 (Xvfb 3840 × 2160)"
    on_x 3840x2160 "$work/x11-4k.txt" --benchmark_filter='StartToFirstPaint|Click|PeakMemory'
fi

# median NAME FILE: the median time of a benchmark, with its unit
median() { awk -v n="$1" '$1 ~ "^" n ".*_median$" { print $2 " " $3; exit }' "$2"; }
# counter NAME KEY FILE [DECIMALS]: the median of one of its counters
counter() {
    awk -v n="$1" -v k="$2=" -v d="${4:-1}" '$1 ~ "^" n ".*_median$" {
        for (i = 4; i <= NF; i++) if (index($i, k) == 1) { printf "%." d "f\n", substr($i, length(k) + 1); exit } }' "$3"
}
counter2() { counter "$1" "$2" "$3" 2; }

summary() {  # summary FILE PLATFORM
    local f=$1
    echo "-- $2, scale $(counter2 StartToFirstPaint scale "$f")"
    echo "start-up to first paint:   ポルテナ $(median StartToFirstPaint "$f"), empty window $(counter StartToFirstPaint floor_ms "$f") ms, ratio $(counter2 StartToFirstPaint ratio "$f") (aim: at most 1.1)"
    echo "click to next question:    drill (1) names $(median DrillOneClick/names_right "$f") (wrong $(median DrillOneClick/names_wrong "$f")), marks $(median DrillOneClick/marks_right "$f") (wrong $(median DrillOneClick/marks_wrong "$f"))"
    echo "                           drill (2) $(median DrillTwoClick/right "$f") (wrong $(median DrillTwoClick/wrong "$f")), a plain button $(median PlainButtonClick "$f")"
    echo "                           map drill 全国 $(median MapDrillClick/whole_right "$f") (wrong $(median MapDrillClick/whole_wrong "$f")), 関東 $(median MapDrillClick/kanto_right "$f") (wrong $(median MapDrillClick/kanto_wrong "$f"))"
    echo "peak memory, main menu:    $(counter MainMenuPeakMemory peak_MiB "$f") MiB (empty window $(counter StartToFirstPaint floor_peak_MiB "$f") MiB)"
}

echo
echo "== summary (medians of $repetitions runs)"
summary "$work/offscreen.txt" offscreen
echo "inside a running program: main menu built and painted $(median MainMenuFirstPaint "$work/offscreen.txt"), empty window $(median EmptyWindowFirstPaint "$work/offscreen.txt")"
echo "worst question draw:       drill (1) $(median QuestionDraw/46 "$work/offscreen.txt") ($(counter QuestionDraw/46 candidates "$work/offscreen.txt") candidates), drill (2) $(median BoardQuestionDraw/46 "$work/offscreen.txt") ($(counter BoardQuestionDraw/46 candidates "$work/offscreen.txt") candidates)"
[ -s "${work}/x11.txt" ] && summary "$work/x11.txt" "X11 (Xvfb 1920 × 1080)"
[ -s "${work}/x11-4k.txt" ] && summary "$work/x11-4k.txt" "X11 (Xvfb 3840 × 2160)"
exit 0
