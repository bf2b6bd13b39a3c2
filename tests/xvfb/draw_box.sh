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
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_draw_box "$1" "${2:-}" Xvfb xdotool import convert
launch

point 600 470 # on the status line, away from everything looked at
xdotool windowfocus "$window" 2>/dev/null

await_page_frame 40 # the title picture may show for a while first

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
await_exit "Esc did not end the program within 10 s"

echo "PASS: box drawn at scale $scale from (170, 140) to (270, 200), outline found, Esc ended with status 0"
