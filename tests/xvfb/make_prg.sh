#!/usr/bin/env bash
# A person's whole road through the program in a real window under Xvfb: draw
# a box with the mouse, choose File > Make PRG File with the mouse, dismiss the
# message with Enter, choose File > Exit and answer Ok. The program must end
# with status 0 and leave test3.prg holding the box's block; the print command
# then draws that program's page, with the box's edges at its inches.
#
# usage: make_prg.sh <path-to-rovavororo> <data-dir>
#
# The X screen is 1280 x 960, so the window shows the screen at scale 2. On
# failure the last screenshot and the program's output are kept in
# <build-dir>/test-artefacts/.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_make_prg "$1" "${2:-}" Xvfb xdotool import convert identify
# The screen as it is at the failure, and the program written so far.
on_fail() {
    shoot
    [ -f "$work/test3.prg" ] && cp "$work/test3.prg" "$artefacts/$name-test3.prg"
}
launch SDL_AUDIODRIVER=dummy
xdotool windowfocus "$window" 2>/dev/null

fill=7D655E   # register 9: menu bar, pull-downs, boxes
paper=908687  # register 0: the page's grey

await_page_frame

# A box from window pixel (100, 100) to (280, 200), both on the 10-pixel grid:
# screen (170, 140) and (350, 240), the window starting at (70, 40). The
# press and the moves go a little off the grid, to see the program snap them.
click 173 137
await_pointer_at 170 140 "the first corner"
to 263 187
await_pointer_at 260 190 "the band" point 263 187
to 353 237
await_pointer_at 350 240 "the band to the second corner" point 353 237
down
up
to 25 260

# File > Make PRG File: press on "  File  ", drag to its fifth item, let go.
to 50 9
down
await 30 60 $fill "the File pull-down"
to 100 82
up
await 180 250 $fill "the message box"
[ -s test3.prg ] || fail "no test3.prg while the message is shown"
xdotool key Return
await 183 253 $paper "the page after the message"

# File > Exit, the seventh item; Ok of the confirmation at (238, 292).
to 50 9
down
await 30 60 $fill "the File pull-down"
to 100 110
up
await 180 250 $fill "the confirmation box"
click 238 292

await_exit "File > Exit and Ok did not end the program within 10 s"

[ -f test3.prg ] || fail "test3.prg was not written"
grep -q $'^// Box/Rectangle\r$' test3.prg || fail "no box block in test3.prg"
box=$'hpBox(2.68, 1.51, 5.37, 4.22, 1, \'I\')\r'
grep -qxF "$box" test3.prg ||
    fail "the box's call is not ${box%$'\r'}: $(grep -a hpBox test3.prg)"
grep -qxF $'nErr := hpConfig(\'LETTER\', \'P\', 1, \'II\')\r' test3.prg ||
    fail "test3.prg does not print a portrait page"
[ "$(grep -c 'hpBox' test3.prg)" -eq 1 ] || fail "test3.prg holds more than the one box"

# The page test3.prg prints, at 300 dots an inch: the box from 1.51 to 4.22 in
# across and 2.68 to 5.37 in down, its 1-point outline inside those edges.
printed=$("$binary" print test3.prg page.png) || fail "the print command failed: $printed"
[ "$printed" = "1 box or line, 0 texts" ] || fail "the print command said: $printed"
ink() { # x y of the printed page: 000000 or FFFFFF
    convert page.png -alpha off -depth 8 -format "%[hex:p{$1,$2}]" info: 2>/dev/null
}
size=$(identify -format %wx%h page.png) || fail "page.png is no picture"
[ "$size" = 2550x3300 ] || fail "the printed page is $size, not 2550x3300"
midX=860 midY=1208 # between the edges: 453 and 1266 across, 804 and 1611 down
for at in "$midX 805" "$midX 1610" "454 $midY" "1265 $midY"; do
    [ "$(ink $at)" = 000000 ] || fail "no ink on the box's edge at ($at) of the printed page"
done
for at in "$midX 795" "$midX 820" "$midX $midY" "440 $midY"; do
    [ "$(ink $at)" = FFFFFF ] || fail "ink off the box's edges at ($at) of the printed page"
done

echo "PASS: box drawn, test3.prg written with its hpBox call, File > Exit and Ok ended with status 0, the printed page shows the box at its inches"
