#!/usr/bin/env bash
# The shipped program in a real window, as a person starts it: under Xvfb, in a
# directory of its own, the fixed screen appears, a key beeps, Esc ends it with
# status 0 and the loading line printed.
#
# usage: startup_esc.sh <path-to-rovavororo> <data-dir>
#
# The X screen is 1280 x 960 so the window's whole-number scale is 2. On failure
# the last screenshot and the program's output are kept in
# <build-dir>/test-artefacts/.
set -uo pipefail

binary=$(realpath "$1")
data=${2:-}
artefacts="$(dirname "$binary")/test-artefacts"
name=xvfb_startup_esc

for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./setup.sh installs it)"; exit 1; }
done

tmp=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    mkdir -p "$artefacts"
    [ -f "$tmp/shot.xwd" ] && convert "xwd:$tmp/shot.xwd" "$artefacts/$name-screen.png"
    [ -f "$tmp/work/out.txt" ] && cp "$tmp/work/out.txt" "$artefacts/$name-stdout.txt"
    [ -f "$tmp/work/err.txt" ] && cp "$tmp/work/err.txt" "$artefacts/$name-stderr.txt"
    echo "artefacts in $artefacts"
    exit 1
}

# Xvfb picks a free display itself and reports its number.
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n1 "$tmp/display")"

mkdir "$tmp/work"
if [ -n "$data" ] && [ -d "$data" ]; then
    cp "$data"/VRNPCX.PCX "$data"/*.doc "$tmp/work/" 2>/dev/null
fi
cd "$tmp/work" || fail "no working directory"
"$binary" >out.txt 2>err.txt </dev/null &
program_pid=$!

window=$(timeout 20 xdotool search --sync --name '^RovavoRoro$' | head -n1)
[ -n "$window" ] || fail "no window titled RovavoRoro within 20 s"
eval "$(xdotool getwindowgeometry --shell "$window")" # X Y WIDTH HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
[ "$scale" -eq 2 ] || fail "window is ${WIDTH}x${HEIGHT}, expected the scale 2 of a 1280x960 screen"
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))

# Keep the pointer in the bottom-right corner, away from the pixels looked at.
xdotool mousemove 1279 959
xdotool windowfocus "$window" 2>/dev/null

# xwd is quick enough to catch the title picture during its wait.
shoot() { xwd -root -silent >"$tmp/shot.xwd" 2>/dev/null; }

# Screen pixels (x, y)... as six hex digits each of the presented colour.
pixels() {
    local format=""
    while [ $# -ge 2 ]; do
        format+="%[hex:p{$((left + $1 * scale)),$((top + $2 * scale))}] "
        shift 2
    done
    convert "xwd:$tmp/shot.xwd" -alpha off -depth 8 -format "$format" info: 2>/dev/null
}

# x y colour what: the fixed lines are colour 8 (black), the empty tool-box area
# colour 0 (grey), the menu bar colour 9.
checks=(
    "300 20 000000 menu-band line y=20"
    "50 250 000000 tool-box edge x=50"
    "25 70 000000 tool separator y=70"
    "25 303 000000 palette top edge y=303"
    "300 459 000000 line above the status line"
    "25 260 908687 background grey (register 0)"
    "600 10 7D655E menu bar fill (register 9)"
)

screen_ok() {
    local coords=() c x y want what got
    for c in "${checks[@]}"; do
        read -r x y want what <<<"$c"
        coords+=("$x" "$y")
    done
    read -r -a got <<<"$(pixels "${coords[@]}")"
    local i=0
    for c in "${checks[@]}"; do
        read -r x y want what <<<"$c"
        if [ "${got[$i]^^}" != "$want" ]; then
            mismatch="$what at ($x, $y): ${got[$i]:-nothing} instead of $want"
            return 1
        fi
        i=$((i + 1))
    done
    return 0
}

# The title picture: night blue in the corner, the band behind the name.
title_shown() {
    [ "$(pixels 5 5 320 240)" = "12224E 2E4C96 " ]
}

with_title=0
[ -f VRNPCX.PCX ] && with_title=1
title_seen=0
mismatch="no screenshot"
ok=0
for _ in $(seq 200); do
    shoot
    if [ "$with_title" -eq 1 ] && [ "$title_seen" -eq 0 ] && title_shown; then title_seen=1; fi
    if screen_ok; then ok=1; break; fi
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its screen"
    sleep 0.05
done
[ "$ok" -eq 1 ] || fail "fixed screen not shown: $mismatch"
if [ "$with_title" -eq 1 ] && [ "$title_seen" -eq 0 ]; then
    fail "the title picture was never shown while the program waited"
fi

xdotool key x
sleep 0.5
xdotool key Escape

status=""
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "Esc did not end the program within 10 s"
program_pid=""
[ "$status" -eq 0 ] || fail "exit status $status instead of 0"

first=$(head -n1 out.txt)
[ "$first" = "ROVAVORORO: Loading - checking devices, please wait ..." ] ||
    fail "first line printed: '$first'"
grep -q $'\a' out.txt || fail "the key x did not sound the bell"

echo "PASS: window at scale $scale, title picture seen: $title_seen, fixed screen shown, bell on x, Esc ended with status 0"
