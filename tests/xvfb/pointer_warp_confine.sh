#!/usr/bin/env bash
# The host pointer in a real window: a press with the box tool snaps the pointer
# to the grid (the program warps it), the rubber band confines it to the page
# window however far the mouse is pushed, and after the band is cancelled it
# moves freely again.
#
# usage: pointer_warp_confine.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_pointer_warp_confine "$1" "${2:-}" Xvfb xdotool import convert
on_fail() { shoot; } # the screen as it is at the failure
start_xvfb
start_program # no title picture here: no wait
find_window
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 960 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1280x960"
xdotool windowfocus "$window" 2>/dev/null

# The pointer in screen pixels of the program's 640 x 480 screen.
where() {
    eval "$(xdotool getmouselocation --shell)"
    px=$(((X - ${left:-0}) / 2))
    py=$(((Y - ${top:-0}) / 2))
}

# Wait for the editing screen: the status line says what the program does.
sleep 1

# Box tool (tool button 1), then a press on the paper away from the grid points.
xdotool mousemove $((left + 2 * 25)) $((top + 2 * 45)) click 1
sleep 0.3
xdotool mousemove $((left + 2 * 203 + 1)) $((top + 2 * 197 + 1))
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 0.4
where
# The page window starts at (70, 40) and the grid is 10 pixels: a snapped
# point lies on (70 + 10 i, 40 + 10 j).
[ $(((px - 70) % 10)) -eq 0 ] && [ $(((py - 40) % 10)) -eq 0 ] ||
    fail "after the press the pointer is at ($px, $py), not on a grid point"

xdotool mousemove_relative -- -3000 -3000
sleep 0.3
where
[ "$px" -eq 70 ] && [ "$py" -eq 40 ] || fail "pushed up-left the pointer went to ($px, $py), not (70, 40)"
xdotool mousemove_relative -- 3000 3000
sleep 0.3
where
# Stopped at the window's corner (634, 450), the band snaps it onto the last
# grid point inside: window x 564 rounds to 560, screen 630.
[ "$px" -eq 630 ] && [ "$py" -eq 450 ] || fail "pushed down-right the pointer went to ($px, $py), not (630, 450)"

# Esc cancels the band and frees the pointer; a second Esc ends the program.
xdotool key Escape
sleep 0.3
xdotool mousemove_relative -- -3000 -3000
sleep 0.3
where
[ "$px" -eq 0 ] && [ "$py" -eq 0 ] || fail "after the cancel the pointer stopped at ($px, $py)"
xdotool key Escape

await_exit "Esc did not end the program within 10 s"
echo "PASS: pointer snapped by the program, held in the page window, free after the cancel"
