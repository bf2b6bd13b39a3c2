#!/usr/bin/env bash
# A FIFO named test3.prg in a real window: with a box drawn on the page and a
# FIFO that nobody reads in place of test3.prg, File > Make PRG File shows the
# message box at once instead of waiting for a reader, the program goes on and
# the box is still on the page; once the FIFO is gone, Make PRG File writes
# the box to test3.prg. Esc then ends the program with status 0.
#
# usage: prg_fifo.sh <path-to-rovavororo> <data-dir>
#
# On failure the last screenshot and the program's output are kept in
# <build-dir>/test-artefacts/.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_prg_fifo "$1" "${2:-}" Xvfb xdotool import convert
on_fail() { shoot; }
launch SDL_AUDIODRIVER=dummy
xdotool windowfocus "$window" 2>/dev/null

black=000000
paper=908687 # register 0: the page's grey
fill=7D655E  # register 9: pull-downs and message boxes

await_page_frame 40 # the title picture may show for a while first

# A box from window (100, 100) to (200, 160): screen (170, 140) to (270, 200).
click 173 137
await_pointer_at 170 140 "the first corner"
to 268 203
await_pointer_at 270 200 "the band to the second corner" point 268 203
down
up
to 500 400
await 220 140 $black "the new box's top edge"

# File > Make PRG File with the mouse.
make_prg() {
    to 50 9
    down
    await 30 60 $fill "the File pull-down"
    to 100 82
    up
}

mkfifo "$work/test3.prg"
make_prg
await 180 250 $fill "the message box (the write waited for a FIFO reader?)" 10
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when test3.prg was a FIFO"
xdotool key Return
await 183 253 $paper "the page after the message"
await 220 140 $black "the box after the message"
[ -p "$work/test3.prg" ] || fail "the FIFO was replaced"
rm "$work/test3.prg"

make_prg
await 180 250 $fill "the message box of the second write"
xdotool key Return
await 183 253 $paper "the page after the second message"
grep -q '^hpBox(' "$work/test3.prg" 2>/dev/null || fail "test3.prg lacks the box"

xdotool key Escape
await_exit "Esc did not end the program within 10 s"

echo "PASS: a FIFO as test3.prg got the message box at once, the box stayed and was written after"
