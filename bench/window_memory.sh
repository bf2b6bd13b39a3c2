#!/usr/bin/env bash
# The program's resident set in a real window on a private X server, after
# the first drawing and after EDITS drops of the latency benchmark's box
# (bench/latency_app.cpp puts it at window pixels 100 to 160), each picked up,
# moved 40 pixels (back and forth) and dropped by xdotool: VmRSS and VmHWM
# from /proc/PID/status, in MiB, every 25 drops and once the program is quiet
# after the last. Arguments after EDITS go to the program, which runs in a
# private working directory (a relative path names a file there), e.g.
#   bench/window_memory.sh build-bench/rovavororo_latency_app data 100 100000 --project m.rvf
# usage: bench/window_memory.sh PATH-TO-LATENCY-APP DATA-DIR EDITS [PROGRAM-ARGUMENTS...]
set -euo pipefail
binary=$(realpath "$1")
data=$(realpath "$2")
edits=$3
shift 3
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
window=$(timeout 60 xdotool search --sync --name '(^| - )RovavoRoro$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X Y WIDTH HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))
at() { # screen pixels of the program, to root pixels
    echo $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
}
xdotool mousemove $(at 600 470)
sleep 1
xdotool key --window "$window" space # past the title picture

cpu() { awk '{print $14 + $15}' "/proc/$program/stat"; }
quiet() { # until a second passes with at most a tick of CPU time (at most 60 s)
    for _ in $(seq 60); do
        local before
        before=$(cpu)
        sleep 1
        [ $(($(cpu) - before)) -le 1 ] && return
    done
}
resident() { # what, VmRSS and VmHWM in MiB
    awk -v what="$1" '/^VmRSS/ { rss = $2 } /^VmHWM/ { hwm = $2 }
        END { printf "%-28s VmRSS %7.1f MiB, VmHWM %7.1f MiB\n", what, rss / 1024, hwm / 1024 }' \
        "/proc/$program/status"
}
sleep 2
quiet
resident "after the first drawing"

# The box's middle on the screen: window pixels (130, 130), the window at (70, 40).
bx=200
by=170
xdotool mousemove $(at $bx $by) click 3 # select it
sleep 0.5
for ((i = 1; i <= edits; ++i)); do
    if ((i % 2)); then from=0 d=40; else from=40 d=-40; fi
    x=$((bx + from))
    y=$((by + from))
    steps=()
    for k in 1 2 3 4 5; do
        steps+=(mousemove $(at $((x + d * k / 5)) $((y + d * k / 5))) sleep 0.02)
    done
    xdotool mousemove $(at $x $y) click 1 sleep 0.2 "${steps[@]}" sleep 0.2 click 1 sleep 0.3
    ((i % 25)) || resident "after $i drops"
done
quiet
resident "after $edits drops, quiet"
