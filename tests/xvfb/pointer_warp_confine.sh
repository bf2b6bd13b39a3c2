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

# Waits up to 10 s for the pointer to satisfy the condition (on px and py),
# since the program warps and confines it only when it gets to the event.
await_pointer() { # condition what
    for _ in $(seq 50); do
        where
        eval "$1" && return 0
        sleep 0.2
    done
    fail "$2: the pointer is at ($px, $py)"
}

await_page_frame

# Box tool (tool button 1), then a press on the paper away from the grid points.
xdotool mousemove $((left + 2 * 25)) $((top + 2 * 45)) click 1
sleep 0.3
xdotool mousemove $((left + 2 * 203 + 1)) $((top + 2 * 197 + 1))
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
# The page window starts at (70, 40) and the grid is 10 pixels: a snapped
# point lies on (70 + 10 i, 40 + 10 j).
await_pointer '[ $(((px - 70) % 10)) -eq 0 ] && [ $(((py - 40) % 10)) -eq 0 ]' \
    "after the press the pointer is not on a grid point"

# Each push is made again while the pointer is not where it should be held
# (see await_pointer_at).
xdotool mousemove_relative -- -3000 -3000
await_pointer_at 70 40 "pushed up-left" xdotool mousemove_relative -- -3000 -3000
xdotool mousemove_relative -- 3000 3000
# Stopped at the window's corner (634, 450), the band snaps it onto the last
# grid point inside: window x 564 rounds to 560, screen 630.
await_pointer_at 630 450 "pushed down-right" xdotool mousemove_relative -- 3000 3000

# Esc cancels the band and frees the pointer; a second Esc ends the program.
# Pushed again until the program has taken the Esc and let the pointer go.
xdotool key Escape
await_pointer 'xdotool mousemove_relative -- -3000 -3000; where; [ "$px" -eq 0 ] && [ "$py" -eq 0 ]' \
    "after the cancel the pointer is still held"
xdotool key Escape

await_exit "Esc did not end the program within 10 s"
echo "PASS: pointer snapped by the program, held in the page window, free after the cancel"
