#!/usr/bin/env bash
# Changing the view in a real window as a person does: View > Zoom In chosen
# with the mouse, then Z and a rectangle dragged with the mouse. After each
# the ruler labels on the screenshot are those of the new view (the glyphs of
# the start screen, moved to where the new scale puts them), the rubber band
# is gone, and after the rectangle the pointer sits in the middle of the page
# window; Esc then ends the program with status 0.
#
# usage: view_zoom.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_view_zoom "$1" "${2:-}" Xvfb xdotool import convert compare
on_fail() { [ -f "$tmp/start.png" ] && cp "$tmp/start.png" "$artefacts/$name-start.png"; }
launch

point 600 470 # on the status line, away from everything looked at
xdotool windowfocus "$window" 2>/dev/null

await_page_frame 40 # the title picture may show for a while first
cp "$shot" "$tmp/start.png"
yellow=$(pixel 5 25) # the chosen tool's button is colour 14, as the band is

# Program pixels (left, top, right, bottom) of an image as a new file.
crop() { # image left top right bottom output
    convert "$1" -alpha off -crop "$(program_area "$2" "$3" "$4" "$5")" +repage "$6"
}
# The checks of a view: each says what is wrong with the last screenshot,
# or nothing.
# A ruler label's glyph in the start screen and in the last screenshot:
# top labels stand on row 30 from x - 1, left labels on row y + 2 from x 59.
label_moved() { # what top|left old-position new-position
    local a b
    if [ "$2" = top ]; then
        a=($(($3 - 2)) 21 $(($3 + 4)) 31)
        b=($(($4 - 2)) 21 $(($4 + 4)) 31)
    else
        a=(58 $(($3 - 7)) 63 $(($3 + 3)))
        b=(58 $(($4 - 7)) 63 $(($4 + 3)))
    fi
    crop "$tmp/start.png" "${a[@]}" "$tmp/glyph.png"
    crop "$shot" "${b[@]}" "$tmp/moved.png"
    crop "$shot" "${a[@]}" "$tmp/left-behind.png"
    [ "$(compare -metric AE "$tmp/glyph.png" "$tmp/moved.png" null: 2>&1)" = 0 ] ||
        { echo "label $1 is not at $2 ruler position $4"; return 1; }
    [ "$(compare -metric AE "$tmp/glyph.png" "$tmp/left-behind.png" null: 2>&1)" != 0 ] ||
        { echo "label $1 is still at $2 ruler position $3"; return 1; }
}
cyan=54FFFF
tick() { # what x y (a ruler pixel that must be cyan)
    [ "$(pixel "$2" "$3")" = "$cyan" ] || { echo "$1: ($2, $3) is $(pixel "$2" "$3"), not the ruler's cyan"; return 1; }
}
band_gone() {
    [ "$(pixel 245 131)" != "$yellow" ] || { echo "the band is still there"; return 1; }
}
# Looks until every check holds, half a second a look (20 looks); a view
# is drawn some time after the input that asks for it.
await_view() { # check...
    local check problem="no screenshot"
    for _ in $(seq 20); do
        sleep 0.5
        shoot || continue
        for check in "$@"; do
            problem=$(eval "$check") || break
        done
        [ -z "$problem" ] && return 0
    done
    fail "$problem"
}

# View > Zoom In: press on the title, drag to the first item, let go. The
# whole page (0, 0, 8.5, 11) becomes (1, 1, 7.5, 10): 86.8 pixels an inch
# across from x 70, 45.6 down from y 40.
point 154 9
sleep 0.3
xdotool mousedown 1
sleep 0.3
point 191 26
sleep 0.3
xdotool mouseup 1
sleep 0.5
point 600 470
await_view "label_moved 2 top 202 156" "label_moved 2 left 114 85" "label_moved 3 top 269 243" \
    'tick "top ruler, 1.5 inches" 113 37' 'tick "left ruler, 4 inches" 64 176'

# Z with the pointer on page point (2, 3), a drag to (4, 6) and a press
# there: the view becomes about (2.003, 2.998, 3.996, 6.005), so 3 inches
# across falls at x 352 and 4 inches down at y 176.
point 157 131
sleep 0.3
xdotool key z
sleep 0.3
point 250 200
sleep 0.2
point 330 268
await 245 131 "$yellow" "the yellow band along the top of the rectangle"
await 330 205 "$yellow" "the yellow band along the right of the rectangle"
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
await_pointer_at 352 245 "after the zoom rectangle, the page window's middle"
shoot || true
point 600 470
await_view "label_moved 3 top 269 352" "label_moved 4 left 189 176" 'tick "top ruler, 2.5 inches" 210 37' \
    'tick "left ruler, 5 inches" 64 313' band_gone

xdotool key Escape
await_exit "Esc did not end the program within 10 s"

echo "PASS: Zoom In and a zoom rectangle at scale $scale relabel the rulers; the pointer ends in the window's middle; Esc ended with status 0"
