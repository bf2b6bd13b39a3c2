#!/usr/bin/env bash
# A text placed and moved in a real window as a person does it: under Xvfb,
# choose the text tool, press on the page, type words with shifted letters,
# a digit and punctuation as real key events, taking one letter back with
# Backspace, Enter. The Enter Text box goes, the
# text's frame and letters show where the page was pressed, and File > Make
# PRG File writes it to test3.prg. Then the text is dragged with real mouse
# presses: picked up inside, dropped elsewhere, and written at its new place;
# a second text given up with Esc leaves nothing.
#
# usage: text_type_and_drag.sh <path-to-rovavororo> <data-dir>
#
# On failure the last screenshot, the program's output and test3.prg are kept
# in <build-dir>/test-artefacts/.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_text_type_and_drag "$1" "${2:-}" Xvfb xdotool import convert
on_fail() {
    shoot
    [ -f "$work/test3.prg" ] && cp "$work/test3.prg" "$artefacts/$name-test3.prg"
}
launch SDL_AUDIODRIVER=dummy
xdotool windowfocus "$window" 2>/dev/null

box=AD958E   # register 13: the Enter Text box
paper=908687 # register 0: the page's grey
black=000000
fill=7D655E  # register 9: pull-downs and message boxes

await_page_frame 40 # the title picture may show for a while first

# Black pixels in the program's rectangle (x1, y1)-(x2, y2), edges included.
black_in() {
    shoot || return 1
    convert "$shot" -crop "$(program_area "$@")" -alpha off -depth 8 txt:- 2>/dev/null | grep -c '#000000'
}

# File > Make PRG File with the mouse, the message dismissed with Enter.
make_prg() {
    rm -f test3.prg
    to 50 9
    down
    await 30 60 $fill "the File pull-down"
    to 100 82
    up
    await 180 250 $fill "the message box"
    xdotool key Return
    await 183 253 $paper "the page after the message"
    [ -f test3.prg ] || fail "test3.prg was not written"
}

# The text tool (the fourth button), then a press on window pixel (100, 100).
click 25 195
click 170 140
await 205 340 $box "the Enter Text box"
xdotool type --delay 80 'Hi Therx'
xdotool key BackSpace
xdotool type --delay 80 'e 2!'
sleep 0.5
xdotool key Return
await 205 340 $paper "the page where the box was"

# Eleven characters at 3 to the inch, 20 points high: window (100, 100) to
# (343, 110), screen (170, 140) to (413, 150). Its frame (looked at off the
# grid dots, which are black too), and letters inside.
to 25 260 # the pointer off the text
shoot || fail "no screenshot"
[ "$(pixel 275 140)" = $black ] || fail "no text frame at (275, 140): $(pixel 275 140)"
[ "$(pixel 275 150)" = $black ] || fail "no text frame at (275, 150): $(pixel 275 150)"
inked=$(black_in 172 141 411 149)
[ "$inked" -gt 40 ] || fail "only $inked black pixels of letters inside the text's frame"

make_prg
placed=$'hpIAtSay(2.68, 1.51, "Hi There 2!")\r'
grep -qxF "$placed" test3.prg || fail "test3.prg lacks ${placed%$'\r'}: $(grep -a hpIAtSay test3.prg)"

# Drag: press inside the selected text, off its corner marks (window (200,
# 105), snapped to (200, 110)); move 50 right and 100 down (a little off the
# grid, to see the program snap it); press to drop.
click 270 145
await_pointer_at 270 150 "the pick-up"
to 323 247
await_pointer_at 320 250 "the drag" point 323 247
click 320 250
to 25 260
await 325 240 $black "the text frame at its new place"
sleep 0.5
shoot || fail "no screenshot"
[ "$(pixel 275 140)" = $paper ] || fail "the text's frame is still drawn at its old place"
[ "$(black_in 172 141 411 149)" -eq 0 ] || fail "letters are left at the old place"
inked=$(black_in 222 241 461 249)
[ "$inked" -gt 40 ] || fail "only $inked black pixels of letters at the new place"

# Another text begun elsewhere and given up with Esc: nothing is created.
click 370 340
await 205 340 $box "the Enter Text box again"
xdotool type --delay 80 'zz'
xdotool key Escape
await 205 340 $paper "the page after Esc"

make_prg
moved=$'hpIAtSay(5.37, 2.26, "Hi There 2!")\r'
grep -qxF "$moved" test3.prg || fail "test3.prg lacks ${moved%$'\r'}: $(grep -a hpIAtSay test3.prg)"
[ "$(grep -c hpIAtSay test3.prg)" -eq 1 ] || fail "test3.prg holds more than the one text (Esc created one?)"

xdotool key Escape
await_exit "Esc did not end the program within 10 s"

echo "PASS: text typed, placed at (170, 140), written to test3.prg, dragged to (220, 240) and written there"
