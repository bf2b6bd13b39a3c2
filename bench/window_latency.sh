#!/usr/bin/env bash
# The time from an input to its last frame in the real window, for each
# input of the latency table, at 0, 1,000 and 10,000 objects (or those given): the latency
# benchmark's program (rovavororo_latency_app) in a 1280 x 960 window on a
# private X server, driven and watched by rovavororo_window_latency (XTest,
# XDamage). Prints one table: median and range of REPEATS runs, frames seen.
#
# --both runs each count without a project and then on a project file
# (rovavororo_latency_app N --project FILE, a new file in the private working
# directory), --project on a project only; --runs K does it all K times, the
# modes alternating, and ends with a table of min - median - max of the runs'
# medians and the slowest single repetition for each input.
# usage: bench/window_latency.sh [--both | --project] [--runs K] BUILD-DIR DATA-DIR [REPEATS] [OBJECT-COUNTS...]
set -euo pipefail
modes=(plain)
runs=1
while [ $# -gt 0 ]; do
    case "$1" in
    --both) modes=(plain project) ;;
    --project) modes=(project) ;;
    --runs)
        runs=$2
        shift
        ;;
    *) break ;;
    esac
    shift
done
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
header() {
    printf '| %-58s | %6s | %8s | %15s | %s |\n' "input" objects "median ms" "range ms" frames
    printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 60))" "--------" "----------" \
        "-----------------" "--------"
}
[ "$runs" -eq 1 ] && header
for run in $(seq "$runs"); do
    if [ "$runs" -gt 1 ]; then
        echo
        echo "Run $run of $runs (load average $(cut -d' ' -f1-3 /proc/loadavg))"
        echo
        header
    fi
    for n in "${counts[@]}"; do
        for mode in "${modes[@]}"; do
            args=("$n")
            if [ "$mode" = project ]; then
                rm -f "$tmp/work/latency.rvf"
                args+=(--project latency.rvf)
            fi
            (cd "$tmp/work" && exec "$build/rovavororo_latency_app" "${args[@]}" >/dev/null 2>&1 </dev/null) &
            program=$!
            "$build/rovavororo_window_latency" "$n" "$repeats" "$mode" | tee -a "$tmp/rows"
            wait "$program" 2>/dev/null || true
            program=""
        done
    done
done
[ "$runs" -gt 1 ] || exit 0
# Each input's medians over the runs, and its slowest repetition.
echo
echo "Over the $runs runs: min - median - max of the runs' medians, the slowest repetition"
echo
printf '| %-58s | %6s | %23s | %8s |\n' input objects "medians ms" "worst ms"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 60))" "--------" \
    "-------------------------" "----------"
awk -F'|' '$5 ~ / - / {
        key = $2 "|" $3
        if (!(key in count)) order[++keys] = key
        m[key, ++count[key]] = $4 + 0
        split($5, range, " - ")
        if (range[2] + 0 > worst[key]) worst[key] = range[2] + 0
    }
    END {
        for (k = 1; k <= keys; ++k) {
            key = order[k]
            c = count[key]
            for (i = 1; i <= c; ++i) v[i] = m[key, i]
            for (i = 2; i <= c; ++i)
                for (j = i; j > 1 && v[j - 1] > v[j]; --j) {
                    t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
                }
            split(key, part, "|")
            printf "|%s|%s| %6.1f - %6.1f - %6.1f | %8.1f |\n", part[1], part[2], v[1],
                v[int((c + 1) / 2)], v[c], worst[key]
        }
    }' "$tmp/rows"
