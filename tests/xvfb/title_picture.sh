#!/usr/bin/env bash
# The title picture in a real window: started under Xvfb in a directory that
# holds VRNPCX.PCX, the program shows the picture before the editing screen
# (screenshots are taken from the start and looked at once the window's place
# is known), reads its header without complaint, and Esc ends it with 0.
#
# usage: title_picture.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_title_picture "$1" "${2:?the data directory}" Xvfb xdotool import convert
# The last of the screenshots taken from the start.
on_fail() {
    ls "$tmp"/shot-*.png >/dev/null 2>&1 && cp "$(ls "$tmp"/shot-*.png | tail -n1)" "$artefacts/$name-last.png"
}
start_xvfb
cp "$data/VRNPCX.PCX" "$work/" || fail "no VRNPCX.PCX in $data"
start_program

# Screenshots as fast as they come, until the window exists and a few seconds
# have passed (the picture stays up for 30 ticks, about 1.6 s).
window=""
start=$SECONDS
n=0
while [ $((SECONDS - start)) -lt 25 ]; do
    n=$((n + 1))
    import -window root "$tmp/shot-$(printf %04d $n).png" 2>/dev/null
    [ -z "$window" ] && window=$(xdotool search --name '^RovavoRoro$' 2>/dev/null | head -n1)
    [ -n "$window" ] && [ -z "${seen:-}" ] && seen=$SECONDS
    [ -n "${seen:-}" ] && [ $((SECONDS - seen)) -ge 4 ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended by itself"
done
[ -n "$window" ] || fail "no window titled RovavoRoro"
window_place

# (20, 260) lies in the picture's blue band, and in the editing screen in the
# empty grey strip between the tool box and the palette.
title=0
editing=0
for f in "$tmp"/shot-*.png; do
    case "$(shot=$f && pixel 20 260)" in
    2E4C96) [ "$editing" -eq 0 ] && title=1 ;;
    908687) editing=1 ;;
    esac
done
[ "$title" -eq 1 ] || fail "the title picture was not seen before the editing screen ($n screenshots)"
[ "$editing" -eq 1 ] || fail "the editing screen did not follow the title picture"

xdotool key --window "$window" Escape 2>/dev/null || xdotool key Escape
await_exit "Esc did not end the program within 10 s"
grep -q "PCX header" out.txt && fail "the title picture was refused: $(cat out.txt)"

echo "PASS: title picture shown, then the editing screen; Esc ended with status 0"
