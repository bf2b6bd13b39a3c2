#!/usr/bin/env bash
# The time from an input to its last frame in the real window, for each
# input of the latency table, at 0, 1,000 and 10,000 objects (or those given): the latency
# benchmark's program (rovavororo_latency_app) in a 1280 x 960 window on a
# private X server, driven and watched by rovavororo_window_latency (XTest,
# XDamage). Prints one table: median and range of REPEATS runs, frames seen.
# usage: bench/window_latency.sh BUILD-DIR DATA-DIR [REPEATS] [OBJECT-COUNTS...]
set -euo pipefail
build=$(realpath "$1")
data=$(realpath "$2")
repeats=${3:-5}
shift $(($# < 3 ? $# : 3))
counts=("${@:-0}")
[ $# -eq 0 ] && counts=(0 1000 10000)
[ -x "$build/rovavororo_window_latency" ] || {
    echo "window latency: not built (libxtst-dev and libxdamage-dev: ./setup.sh bench)"
    exit 0
}
tmp=$(mktemp -d)
xvfb=""
program=""
cleanup() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$tmp/display")"
mkdir "$tmp/work"
cp "$data"/VRNPCX.PCX "$data"/*.doc "$tmp/work/" 2>/dev/null || true
printf '| %-58s | %6s | %8s | %15s | %s |\n' "input" objects "median ms" "range ms" frames
printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 60))" "--------" "----------" \
    "-----------------" "--------"
for n in "${counts[@]}"; do
    (cd "$tmp/work" && exec "$build/rovavororo_latency_app" "$n" >/dev/null 2>&1 </dev/null) &
    program=$!
    "$build/rovavororo_window_latency" "$n" "$repeats"
    wait "$program" 2>/dev/null || true
    program=""
done
