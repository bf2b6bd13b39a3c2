#!/usr/bin/env bash
# Zoomed far in, a move still puts the box where it was dragged: draw a box
# across most of the page, zoom with Z into 6 x 6 pixels near its left edge
# (its right edge is then some 46,000 pixels away, beyond what 16 bits hold),
# select it, pick it up and drop it 30 pixels to the right, and write
# test3.prg. The box keeps its width and its left stays below its right.
#
# usage: deep_zoom_move.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_deep_zoom_move "$1" "${2:-}" Xvfb xdotool import convert
on_fail() {
    shoot
    [ -f "$work/test3.prg" ] && cp "$work/test3.prg" "$artefacts/$name-test3.prg"
}
launch SDL_AUDIODRIVER=dummy
xdotool windowfocus "$window" 2>/dev/null

fill=7D655E  # register 9: menu bar, pull-downs, boxes

await_page_frame

# A box from window pixel (30, 100) to (530, 300): 0.45 to 7.99 in across.
# The press and the moves go a little off the grid, to see the program snap
# them.
click 103 137
await_pointer_at 100 140 "the first corner"
to 303 237
await_pointer_at 300 240 "the band" point 303 237
to 603 337
await_pointer_at 600 340 "the band to the second corner" point 603 337
down
up
to 25 260

# Z at window (40, 200), the zoom rectangle's far corner 6 pixels on.
to 110 240
xdotool key z
sleep 0.3
to 116 246
down
up
sleep 1 # the whole window now lies inside the box

# Select with the right button, pick up with the left, drop 30 pixels right.
to 300 240
xdotool click 3
sleep 0.3
click 300 240
to 330 240
click 330 240
to 25 260

# File > Make PRG File, then Esc.
to 50 9
down
await 30 60 $fill "the File pull-down"
to 100 82
up
await 180 250 $fill "the message box"
xdotool key Return
sleep 0.5
xdotool key Escape
await_exit "Esc did not end the program within 10 s"

[ -f test3.prg ] || fail "test3.prg was not written"
call=$(grep -a '^hpBox(' test3.prg | tr -d '\r') || fail "no hpBox call in test3.prg"
read -r top left bottom right <<<"$(sed -E 's/^hpBox\(([^,]+), ([^,]+), ([^,]+), ([^,]+),.*/\1 \2 \3 \4/' <<<"$call")"
awk -v l="$left" -v r="$right" 'BEGIN { exit !(l > 0.44 && l < 0.47 && r - l > 7.52 && r - l < 7.56) }' ||
    fail "the box moved to left $left, right $right (it was 0.45 to 7.99 in): $call"
awk -v t="$top" -v b="$bottom" 'BEGIN { exit !(t > 2.67 && t < 2.69 && b > 8.04 && b < 8.06) }' ||
    fail "the box's top and bottom changed: $call"

echo "PASS: zoomed far in, the dropped box kept its width: $call"
