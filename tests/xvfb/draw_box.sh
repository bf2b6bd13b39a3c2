#!/usr/bin/env bash
# Drawing a box in a real window as a person does: under Xvfb, with real
# pointer presses at two points of the page window (each snapped to the grid),
# the box's black outline and its colour-1 inside appear on a screenshot at the
# snapped corners; Esc then ends the program with status 0.
#
# usage: draw_box.sh <path-to-rovavororo> <data-dir>
#
# The X screen is 1280 x 960 so the window's whole-number scale is 2, which
# also checks that pointer positions are mapped through the scale. On failure
# the last screenshot and the program's output are kept in
# <build-dir>/test-artefacts/.
set -uo pipefail

binary=$(realpath "$1")
data=${2:-}
artefacts="$(dirname "$binary")/test-artefacts"
name=xvfb_draw_box

for tool in Xvfb xdotool import convert; do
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
    [ -f "$tmp/shot.png" ] && cp "$tmp/shot.png" "$artefacts/$name-screen.png"
    [ -f "$tmp/work/out.txt" ] && cp "$tmp/work/out.txt" "$artefacts/$name-stdout.txt"
    [ -f "$tmp/work/err.txt" ] && cp "$tmp/work/err.txt" "$artefacts/$name-stderr.txt"
    echo "artefacts in $artefacts"
    exit 1
}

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
[ "$scale" -ge 1 ] || fail "window is ${WIDTH}x${HEIGHT}"
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))

# The pointer to program pixel (x, y): the middle of its scaled cell.
point() {
    xdotool mousemove $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
}
# Program pixel (x, y) as six hex digits of the presented colour.
pixel() {
    convert "$tmp/shot.png" -alpha off -depth 8 \
        -format "%[hex:p{$((left + $1 * scale)),$((top + $2 * scale))}]" info: 2>/dev/null
}
shoot() { import -window root "$tmp/shot.png" 2>/dev/null; }

point 600 470 # on the status line, away from everything looked at
xdotool windowfocus "$window" 2>/dev/null

# Wait for the editing screen: the cyan page outline one pixel outside the window.
ready=0
for _ in $(seq 40); do # the title picture may show for a while first
    shoot && [ "$(pixel 69 39)" = "54FFFF" ] && { ready=1; break; }
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its screen"
    sleep 0.5
done
[ "$ready" -eq 1 ] || fail "the page frame never appeared"

# Window pixels (103, 97) and (198, 163), on the page window at (70, 40), snap
# to the grid points (100, 100) and (200, 160): screen (170, 140) to (270, 200).
press_at() {
    point "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}
press_at 173 137
press_at 268 203
point 500 400 # the pointer off the box before the screenshot
sleep 0.5
shoot || fail "no screenshot"

black=000000
inside=AA8275 # colour register 1, the fill of new boxes
checks=(
    "220 140 $black top edge"
    "220 200 $black bottom edge"
    "170 170 $black left edge"
    "270 170 $black right edge"
    "220 170 $inside inside"
)
for c in "${checks[@]}"; do
    read -r x y want what <<<"$c"
    got=$(pixel "$x" "$y")
    [ "$got" = "$want" ] || fail "$what at ($x, $y): $got instead of $want"
done
for c in "220 139 above" "220 201 below" "169 170 left of" "271 170 right of"; do
    read -r x y where <<<"$c"
    [ "$(pixel "$x" "$y")" != "$black" ] || fail "the outline also runs $where the box at ($x, $y)"
done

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

echo "PASS: box drawn at scale $scale from (170, 140) to (270, 200), outline found, Esc ended with status 0"
