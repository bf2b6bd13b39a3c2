#!/usr/bin/env bash
# Runs the benchmarks of a build directory on a private X server, so the
# present figures have a window (other arguments go to Google Benchmark), then
# the program's CPU time in a real window (bench/window_cpu.sh) and the time
# from an input to its last frame there (bench/window_latency.sh).
# usage: bench/run.sh BUILD-DIR [--benchmark_filter=...]
set -euo pipefail
build=$(realpath "$1")
shift
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
lscpu | sed -n 's/^Model name: *//p' | head -n1 | sed 's/^/machine: /'
echo "cores: $(nproc), $(uname -sr)"
"$build/rovavororo_bench" --benchmark_min_time=0.2 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_color=false "$@"
echo
"$(dirname "$0")/window_cpu.sh" "$build/rovavororo" "$(dirname "$0")/../data"
echo
"$(dirname "$0")/window_latency.sh" "$build" "$(dirname "$0")/../data"
