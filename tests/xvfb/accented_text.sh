#!/usr/bin/env bash
# The letters at code page 0x80 to 0x84 typed in a real window: under Xvfb,
# with the text tool, "Çüéâä" typed as real key events reaches the program
# through the host's text input. The Enter Text field shows five characters
# (the caret moved five cells on), the placed text has letters on the page,
# and File > Make PRG File writes them as the bytes 0x80 to 0x84.
#
# usage: accented_text.sh <path-to-rovavororo> <data-dir>
#
# On failure the last screenshot, the program's output and test3.prg are kept
# in <build-dir>/test-artefacts/.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_accented_text "$1" "${2:-}" Xvfb xdotool import convert setxkbmap xkbcomp
on_fail() {
    shoot
    [ -f "$work/test3.prg" ] && cp "$work/test3.prg" "$artefacts/$name-test3.prg"
}
launch SDL_AUDIODRIVER=dummy
# A keyboard with the five letters on keys of their own, as on a national
# layout: the top row's first five letter keys give them (shifted, the
# capitals). Loaded while the program is connected, which is told of the
# change.
setxkbmap -print |
    sed 's|xkb_symbols[[:space:]]*{[[:space:]]*include "\([^"]*\)"[[:space:]]*};|xkb_symbols { include "\1" key <AD01> { [ ccedilla, Ccedilla ] }; key <AD02> { [ udiaeresis, Udiaeresis ] }; key <AD03> { [ eacute, Eacute ] }; key <AD04> { [ acircumflex, Acircumflex ] }; key <AD05> { [ adiaeresis, Adiaeresis ] }; };|' |
    xkbcomp -w 0 - "$DISPLAY" 2>"$tmp/xkbcomp.log" || fail "the keyboard map was not loaded: $(cat "$tmp/xkbcomp.log")"
xdotool windowfocus "$window" 2>/dev/null

box=AD958E   # register 13: the Enter Text box
paper=908687 # register 0: the page's grey
black=000000
fill=7D655E # register 9: pull-downs and message boxes

await_page_frame 40 # the title picture may show for a while first

# Black pixels in the program's rectangle (x1, y1)-(x2, y2), edges included.
black_in() {
    shoot || return 1
    convert "$shot" -crop "$(program_area "$@")" -alpha off -depth 8 txt:- 2>/dev/null | grep -c '#000000'
}

# The text tool, then a press on window pixel (100, 100).
click 25 195
click 170 140
await 205 340 $box "the Enter Text box"
# The field's text cells run from x 214, 8 pixels each, around row 359.
xdotool type --delay 150 'Çüéâä'
# Looked at once the fifth cell shows ink, and a moment later for a sixth.
for _ in $(seq 20); do
    fifth=$(black_in 246 352 253 360)
    [ "${fifth:-0}" -gt 3 ] && break
    sleep 0.5
done
sleep 0.5
shoot || fail "no screenshot"
letters=$(black_in 214 354 253 362)
[ "$letters" -gt 40 ] || fail "only $letters black pixels in the field's first five cells"
# Every one of the five cells is inked: none was refused.
for k in 0 1 2 3 4; do
    [ "$(black_in $((214 + 8 * k)) 352 $((221 + 8 * k)) 360)" -gt 3 ] ||
        fail "field cell $k is empty: a letter was refused"
done
[ "$(black_in 254 352 261 360)" -le 8 ] || fail "a sixth character in the field"
xdotool key Return
await 205 340 $paper "the page where the box was"

# Five characters at 3 to the inch, 20 points high, from screen (170, 140).
to 25 260
inked=$(black_in 172 141 278 149)
[ "$inked" -gt 20 ] || fail "only $inked black pixels of letters inside the text's frame"

to 50 9
down
await 30 60 $fill "the File pull-down"
to 100 82
up
await 180 250 $fill "the message box"
xdotool key Return
await 183 253 $paper "the page after the message"
[ -f test3.prg ] || fail "test3.prg was not written"
placed=$'hpIAtSay(2.68, 1.51, "\x80\x81\x82\x83\x84")\r'
LC_ALL=C grep -qaxF "$placed" test3.prg ||
    fail "test3.prg lacks the five bytes: $(LC_ALL=C grep -a hpIAtSay test3.prg | od -c | head -3)"

xdotool key Escape
await_exit "Esc did not end the program within 10 s"

echo "PASS: Çüéâä typed in the real window, shown in the field and on the page, written as 0x80-0x84"
