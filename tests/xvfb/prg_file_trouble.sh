#!/usr/bin/env bash
# The program writer's troubles in a real window: with a directory named
# test3.prg in the way, File > Make PRG File reports "Can't create file:" and
# the program goes on; once the way is clear, File > Page Setup answered 1
# (typed with real keys) makes the page landscape, and File > Make PRG File
# writes the landscape program. Esc then ends the program with status 0.
#
# usage: prg_file_trouble.sh <path-to-rovavororo> <data-dir>
#
# The X screen is 1024 x 768, so the window shows the screen at scale 1. On
# failure the screen and the program's output are kept in
# <build-dir>/test-artefacts/.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_prg_file_trouble "$1" "${2:-}" Xvfb xdotool import convert
on_fail() { shoot; } # the screen as it is at the failure
start_xvfb 1024x768
copy_data
mkdir "$work/test3.prg"
start_program
find_window

# The title picture stays for a moment; then the editing screen is there.
await_page_frame 40
alive() { kill -0 "$program_pid" 2>/dev/null; }
alive || fail "the program ended at start-up: $(cat out.txt)"

fill=7D655E  # register 9: pull-downs, message and dialog boxes
paper=908687 # register 0: the page's grey

# Input goes through the X test extension to the focused window, as a
# person's would.
xdotool windowfocus "$window" 2>/dev/null || true
press_key() { xdotool key "$1"; sleep 0.3; }
# File menu item i (0 = the first): the title at (50, 9), item slots 14 pixels
# high from y 19; then the box it opens.
file_item() { # i what-opens
    to 50 9
    down
    await 30 60 $fill "the File pull-down"
    to 100 $((26 + 14 * $1))
    up
    await 180 250 $fill "$2"
}
# Return, and the box gone from the page.
dismiss() { # what
    press_key Return
    await 183 253 $paper "the page after $1"
}

file_item 4 "the message box" # Make PRG File: cannot create
alive || fail "the program ended when test3.prg could not be created: $(cat out.txt)"
dismiss "the message"
alive || fail "the program ended after the message"
[ -d "$work/test3.prg" ] || fail "the directory in the way was touched"
rmdir "$work/test3.prg"

file_item 3 "the Page Setup box" # replace the answer with 1, landscape
press_key BackSpace
press_key BackSpace
xdotool type --delay 200 "1"
sleep 0.3
dismiss "Page Setup"

file_item 4 "the second message box" # Make PRG File again
[ -s "$work/test3.prg" ] || fail "no test3.prg while the message is shown"
dismiss "the second message"
alive || fail "the program ended after writing test3.prg"
press_key Escape
await_exit "the program did not end after Esc"

[ -f "$work/test3.prg" ] || fail "test3.prg was not written"
grep -q $'^nErr := hpConfig(\'LETTER\', \'L\', 1, \'II\')\r$' "$work/test3.prg" ||
    fail "the page is not landscape in test3.prg: $(grep hpConfig "$work/test3.prg")"
grep -Eq $'^\\* Date Started \\.{8}: [A-Z][a-z]{2} [A-Z][a-z]{2} [0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9] [0-9]{4}\r$' "$work/test3.prg" ||
    fail "the date line is not in the fixed form: $(grep 'Date Started' "$work/test3.prg")"
echo "PASS: Can't create file survived, landscape test3.prg written, Esc ended with status 0"
