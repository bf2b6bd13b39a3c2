#!/usr/bin/env bash
# Page Setup in a real window: File > Page Setup chosen with the mouse, the
# answer 2 (portrait, as at start) typed and confirmed. The pull-down and the
# dialog leave proportional text spacing behind, yet the rulers and the mode
# cell drawn again afterwards must be pixel for pixel those of the start
# screen; Esc then ends the program with status 0.
#
# usage: page_setup_rulers.sh <path-to-rovavororo> <data-dir>
set -uo pipefail

binary=$(realpath "$1")
data=${2:-}
artefacts="$(dirname "$binary")/test-artefacts"
name=xvfb_page_setup_rulers

for tool in Xvfb xdotool import convert compare; do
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
    [ -f "$tmp/before.png" ] && cp "$tmp/before.png" "$artefacts/$name-before.png"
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

# The rulers and the mode cell, program pixels (left, top, right, bottom).
regions=("65 23 639 38 top ruler" "53 35 68 455 left ruler" "0 460 49 479 mode cell")
crop() { # image region-index output
    read -r l t r b _ <<<"${regions[$2]}"
    convert "$1" -alpha off -crop "$(((r - l + 1) * scale))x$(((b - t + 1) * scale))+$((left + l * scale))+$((top + t * scale))" +repage "$3"
}
cp "$tmp/shot.png" "$tmp/before.png"

# File > Page Setup: press on the title, drag to the item, let go.
point 50 9
sleep 0.3
xdotool mousedown 1
sleep 0.3
point 98 68
sleep 0.3
xdotool mouseup 1
sleep 0.8
xdotool key BackSpace BackSpace BackSpace BackSpace
xdotool type 2
xdotool key Return
sleep 0.5
point 600 470
sleep 0.8
shoot || fail "no screenshot"

for i in "${!regions[@]}"; do
    crop "$tmp/before.png" "$i" "$tmp/a.png"
    crop "$tmp/shot.png" "$i" "$tmp/b.png"
    differ=$(compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1)
    [ "$differ" = "0" ] || fail "${regions[$i]#* * * * }: $differ pixels differ after Page Setup"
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

echo "PASS: rulers and mode cell unchanged after File > Page Setup at scale $scale; Esc ended with status 0"
