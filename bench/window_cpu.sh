#!/usr/bin/env bash
# The program's own CPU time in a real window on a private X server: idle on
# the editing screen, then with the pointer moving continuously over the page
# (about 200 moves a second). Prints both as a share of one core. Arguments
# after SECONDS go to the program, which runs in a private working directory
# (a relative path names a file there), e.g. a 100,000-object project:
#   bench/window_cpu.sh build-bench/rovavororo_latency_app data 10 100000 --project cpu.rvf
# The idle time is counted once the program has been quiet (at most a tick of
# CPU time in a second) after start-up, at most 30 s later: a project's first
# write has ended by then.
# usage: bench/window_cpu.sh PATH-TO-PROGRAM DATA-DIR [SECONDS [PROGRAM-ARGUMENTS...]]
set -euo pipefail
binary=$(realpath "$1")
data=$(realpath "$2")
seconds=${3:-10}
shift $(($# < 3 ? $# : 3))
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
(cd "$tmp/work" && exec "$binary" "$@" >/dev/null 2>&1 </dev/null) &
program=$!
# "RovavoRoro", or "FILE - RovavoRoro" on a project
window=$(timeout 60 xdotool search --sync --name '(^| - )RovavoRoro$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X Y WIDTH HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))
xdotool mousemove $((left + 600 * scale)) $((top + 470 * scale))
sleep 1
xdotool key --window "$window" space # past the title picture
sleep 3

# utime + stime of the program, in clock ticks
cpu() { awk '{print $14 + $15}' "/proc/$program/stat"; }
for _ in $(seq 30); do
    before=$(cpu)
    sleep 1
    [ $(($(cpu) - before)) -le 1 ] && break
done
hz=$(getconf CLK_TCK)
share() { # ticks seconds
    awk -v t="$1" -v s="$2" -v hz="$hz" 'BEGIN { printf "%.2f %%", 100 * t / hz / s }'
}

before=$(cpu)
start=$(date +%s.%N)
sleep "$seconds"
idle=$(($(cpu) - before))
idleSeconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

# Back and forth across the page window, one xdotool process for all moves.
moves=$((seconds * 200))
args=()
for ((i = 0; i < moves; ++i)); do
    x=$((100 + (i * 3) % 500))
    y=$((80 + (i * 7) % 350))
    args+=(mousemove $((left + x * scale)) $((top + y * scale)) sleep 0.005)
done
before=$(cpu)
start=$(date +%s.%N)
xdotool "${args[@]}"
moving=$(($(cpu) - before))
movingSeconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
rate=$(awk -v m="$moves" -v s="$movingSeconds" 'BEGIN { printf "%.0f", m / s }')

echo "idle: $(share "$idle" "$idleSeconds") of a core over ${idleSeconds%.*} s"
echo "pointer moving ($rate moves/s): $(share "$moving" "$movingSeconds") of a core over ${movingSeconds%.*} s"
