#!/usr/bin/env bash
# Help > Contents in a real window: chosen with the mouse, the viewer shows
# the first lines of vrnhelp.doc (black text where the document has text, none
# on its blank lines), a click on the down arrow moves them up by one line,
# and the close box gives back the editing screen pixel for pixel; Esc then
# ends the program with status 0.
#
# usage: help_viewer.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_help_viewer "$1" "${2:-}" Xvfb xdotool import convert compare
on_fail() { [ -f "$tmp/before.png" ] && cp "$tmp/before.png" "$artefacts/$name-before.png"; }
[ -f "$data/vrnhelp.doc" ] || fail "no vrnhelp.doc in $data"
launch

xdotool windowfocus "$window" 2>/dev/null
await_page_frame 40
# The program may put the pointer on the page as it starts: move it to the
# status line, away from everything compared, and take the editing screen
# once two pictures in a row agree (the cross-hair has followed).
point 600 470
for _ in $(seq 20); do
    sleep 0.5
    shoot || continue
    [ -f "$tmp/before.png" ] && [ "$(compare -metric AE "$tmp/before.png" "$shot" null: 2>&1)" = "0" ] && break
    cp "$shot" "$tmp/before.png"
done

# Which of the document's first rows hold text: 1 for text, 0 for a blank line.
rows=8
expected_rows() { # first line shown
    tr -d '\r' <"$data/vrnhelp.doc" | awk -v from="$1" -v n="$rows" \
        'NR > from && NR <= from + n { printf "%d", ($0 ~ /[^ ]/) }'
}
# The same seen on the screenshot: black pixels in each row of the text area
# (rows of 9 pixels from y 102, x 100 to 520).
shown_rows() {
    local row y count
    for ((row = 0; row < rows; row++)); do
        y=$((102 + row * 9))
        count=$(convert "$shot" -alpha off -crop "$(program_area 100 "$y" 519 $((y + 8)))" \
            +repage -fill white +opaque black -format '%[fx:mean.g < 1 ? 1 : 0]' info: 2>/dev/null)
        printf %s "${count:-x}"
    done
}

# Help > Contents: press on the title, drag to the item, let go.
point 356 9
sleep 0.3
xdotool mousedown 1
sleep 0.3
point 380 26
sleep 0.3
xdotool mouseup 1
# Waits up to 10 s for the rows to show text as the document has from `line` on.
await_rows() { # line what
    want=$(expected_rows "$1")
    got=""
    for _ in $(seq 20); do
        if shoot; then got=$(shown_rows); fi
        [ "$got" = "$want" ] && return 0
        sleep 0.5
    done
    fail "$2: rows with text $got, the document's from line $1: $want"
}
await_rows 0 "Help > Contents"

# One click on the down arrow (press and release at once, so it does not repeat).
point 536 390
sleep 0.3
xdotool click 1
await_rows 1 "after the down arrow"

# The close box, then the pointer back where it was for the first picture.
point 90 76
sleep 0.3
xdotool click 1
sleep 0.3
point 600 470
# Everything above the status line (whose coordinates follow the pointer),
# looked at every half second until it matches (the form is redrawn first).
crop() { convert "$1" -alpha off -crop "$((640 * scale))x$((456 * scale))+$left+$top" +repage "$2"; }
crop "$tmp/before.png" "$tmp/a.png"
differ=""
for _ in $(seq 20); do
    sleep 0.5
    shoot || continue
    crop "$shot" "$tmp/b.png"
    differ=$(compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1)
    [ "$differ" = "0" ] && break
done
[ "$differ" = "0" ] || fail "$differ pixels of the editing screen differ after the viewer closed"

xdotool key Escape
await_exit "Esc did not end the program within 10 s"

echo "PASS: Help showed vrnhelp.doc's first rows ($want after one line down), the close box restored the screen at scale $scale"
