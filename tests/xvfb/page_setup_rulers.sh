#!/usr/bin/env bash
# Page Setup in a real window: File > Page Setup chosen with the mouse, the
# answer 2 (portrait, as at start) typed and confirmed. The pull-down and the
# dialog leave proportional text spacing behind, yet the rulers and the mode
# cell drawn again afterwards must be pixel for pixel those of the start
# screen; Esc then ends the program with status 0.
#
# usage: page_setup_rulers.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_page_setup_rulers "$1" "${2:-}" Xvfb xdotool import convert compare
on_fail() { [ -f "$tmp/before.png" ] && cp "$tmp/before.png" "$artefacts/$name-before.png"; }
launch

point 600 470 # on the status line, away from everything looked at
xdotool windowfocus "$window" 2>/dev/null

await_page_frame 40 # the title picture may show for a while first

# The rulers and the mode cell, program pixels (left, top, right, bottom).
regions=("65 23 639 38 top ruler" "53 35 68 455 left ruler" "0 460 49 479 mode cell")
crop() { # image region-index output
    read -r l t r b _ <<<"${regions[$2]}"
    convert "$1" -alpha off -crop "$(program_area "$l" "$t" "$r" "$b")" +repage "$3"
}
cp "$tmp/shot.png" "$tmp/before.png"

fill=7D655E  # register 9: pull-downs and dialog boxes
paper=908687 # register 0: the page's grey

# File > Page Setup: press on the title, drag to the item, let go.
point 50 9
sleep 0.3
xdotool mousedown 1
await 30 60 $fill "the File pull-down"
point 98 68
sleep 0.3
xdotool mouseup 1
await 180 250 $fill "the Page Setup box"
xdotool key BackSpace BackSpace BackSpace BackSpace
xdotool type 2
xdotool key Return
await 183 253 $paper "the page after Page Setup"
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
await_exit "Esc did not end the program within 10 s"

echo "PASS: rulers and mode cell unchanged after File > Page Setup at scale $scale; Esc ended with status 0"
