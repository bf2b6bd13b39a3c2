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
# The second press is made where the program has snapped the pointer to.
press_at 173 137
await_pointer_at 170 140 "the first corner"
point 268 203
await_pointer_at 270 200 "the band to the second corner" point 268 203
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 0.3
point 500 400 # the pointer off the box before the screenshot

black=000000
inside=AA8275 # colour register 1, the fill of new boxes
checks=(
    "220 140 = $black top edge"
    "220 200 = $black bottom edge"
    "170 170 = $black left edge"
    "270 170 = $black right edge"
    "220 170 = $inside inside"
    "220 139 != $black the outline also runs above the box"
    "220 201 != $black the outline also runs below the box"
    "169 170 != $black the outline also runs left of the box"
    "271 170 != $black the outline also runs right of the box"
)
# The first check that the screenshot fails, if any.
mismatch() {
    local c x y op want what got
    for c in "${checks[@]}"; do
        read -r x y op want what <<<"$c"
        got=$(pixel "$x" "$y")
        if [ "$op" = "=" ]; then
            [ "$got" = "$want" ] || { echo "$what at ($x, $y): $got instead of $want"; return; }
        else
            [ "$got" != "$want" ] || { echo "$what at ($x, $y)"; return; }
        fi
    done
}
# Looked at until the box is drawn, half a second a look.
problem="no screenshot"
for _ in $(seq 20); do
    sleep 0.5
    shoot || continue
    problem=$(mismatch)
    [ -z "$problem" ] && break
done
[ -z "$problem" ] || fail "$problem"

xdotool key Escape
await_exit "Esc did not end the program within 10 s"

echo "PASS: box drawn at scale $scale from (170, 140) to (270, 200), outline found, Esc ended with status 0"
