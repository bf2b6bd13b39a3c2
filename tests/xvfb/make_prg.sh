#!/usr/bin/env bash
# A person's whole road through the program in a real window under Xvfb: draw
# a box with the mouse, choose File > Make PRG File with the mouse, dismiss the
# message with Enter, choose File > Exit and answer Ok. The program must end
# with status 0 and leave test3.prg holding the box's block.
#
# usage: make_prg.sh <path-to-rovavororo> <data-dir>
#
# The X screen is 1280 x 960, so the window shows the screen at scale 2. On
# failure the last screenshot and the program's output are kept in
# <build-dir>/test-artefacts/.
set -uo pipefail

binary=$(realpath "$1")
data=${2:-}
artefacts="$(dirname "$binary")/test-artefacts"
name=xvfb_make_prg

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./setup.sh installs it)"; exit 1; }
done

tmp=$(mktemp -d)
xvfb_pid=""
program_pid=""
# The program goes before its display: one that loses its X server on the way
# out can hang in the toolkit's exit handlers.
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$program_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$program_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    mkdir -p "$artefacts"
    import -window root "$tmp/shot.png" 2>/dev/null && cp "$tmp/shot.png" "$artefacts/$name-screen.png"
    for f in out.txt err.txt test3.prg; do
        [ -f "$tmp/work/$f" ] && cp "$tmp/work/$f" "$artefacts/$name-$f"
    done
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
SDL_AUDIODRIVER=dummy "$binary" >out.txt 2>err.txt </dev/null &
program_pid=$!

window=$(timeout 20 xdotool search --sync --name '^RovavoRoro$' | head -n1)
[ -n "$window" ] || fail "no window titled RovavoRoro within 20 s"
eval "$(xdotool getwindowgeometry --shell "$window")" # X Y WIDTH HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
[ "$scale" -ge 1 ] || fail "window is ${WIDTH}x${HEIGHT}, smaller than the screen"
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))
xdotool windowfocus "$window" 2>/dev/null

# The pointer to the middle of screen pixel (x, y); each step gives the
# program a moment to see it.
to() {
    xdotool mousemove $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
    sleep 0.3
}
down() { xdotool mousedown 1; sleep 0.3; }
up() { xdotool mouseup 1; sleep 0.3; }
click() { to "$1" "$2"; down; up; }

# Screen pixel (x, y) of the last screenshot as six hex digits.
pixel() {
    convert "$tmp/shot.png" -alpha off -depth 8 \
        -format "%[hex:p{$((left + $1 * scale)),$((top + $2 * scale))}]" info: 2>/dev/null
}
# Waits up to 10 s for pixel (x, y) to show the colour; what names it.
await() {
    local got=""
    for _ in $(seq 20); do
        import -window root "$tmp/shot.png" 2>/dev/null && got=$(pixel "$1" "$2")
        [ "${got^^}" = "$3" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $4"
        sleep 0.5
    done
    fail "$4 not seen: ($1, $2) is $got instead of $3"
}
fill=7D655E   # register 9: menu bar, pull-downs, boxes
paper=908687  # register 0: the page's grey

# The editing screen after the title picture: the page's cyan outline.
await 69 39 54FFFF "the page frame"

# A box from window pixel (100, 100) to (280, 200), both on the 10-pixel grid:
# screen (170, 140) and (350, 240), the window starting at (70, 40).
click 170 140
to 260 190
click 350 240
to 25 260

# File > Make PRG File: press on "  File  ", drag to its fifth item, let go.
to 50 9
down
await 30 60 $fill "the File pull-down"
to 100 82
up
await 180 250 $fill "the message box"
[ -s test3.prg ] || fail "no test3.prg while the message is shown"
xdotool key Return
await 183 253 $paper "the page after the message"

# File > Exit, the seventh item; Ok of the confirmation at (238, 292).
to 50 9
down
await 30 60 $fill "the File pull-down"
to 100 110
up
await 180 250 $fill "the confirmation box"
click 238 292

status=""
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "File > Exit and Ok did not end the program within 10 s"
program_pid=""
[ "$status" -eq 0 ] || fail "exit status $status instead of 0"

[ -f test3.prg ] || fail "test3.prg was not written"
grep -q $'^// Box/Rectangle\r$' test3.prg || fail "no box block in test3.prg"
box=$'hpBox(2.68, 1.51, 5.37, 4.22, 1, \'I\')\r'
grep -qxF "$box" test3.prg ||
    fail "the box's call is not ${box%$'\r'}: $(grep -a hpBox test3.prg)"
grep -qxF $'nErr := hpConfig(\'LETTER\', \'P\', 1, \'II\')\r' test3.prg ||
    fail "test3.prg does not print a portrait page"
[ "$(grep -c 'hpBox' test3.prg)" -eq 1 ] || fail "test3.prg holds more than the one box"

echo "PASS: box drawn, test3.prg written with its hpBox call, File > Exit and Ok ended with status 0"
