#!/usr/bin/env bash
# The shipped program in a real window, as a person starts it: under Xvfb, in a
# directory of its own, the fixed screen appears, a key beeps, Esc ends it with
# status 0 and the loading line printed.
#
# usage: startup_esc.sh <path-to-rovavororo> <data-dir>
#
# The X screen is 1280 x 960 so the window's whole-number scale is 2. On failure
# the last screenshot and the program's output are kept in
# <build-dir>/test-artefacts/.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_startup_esc "$1" "${2:-}" Xvfb xdotool xwd convert
launch
[ "$scale" -eq 2 ] || fail "window is ${WIDTH}x${HEIGHT}, expected the scale 2 of a 1280x960 screen"

# Keep the pointer in the bottom-right corner, away from the pixels looked at.
xdotool mousemove 1279 959
xdotool windowfocus "$window" 2>/dev/null

# xwd is quick enough to catch the title picture during its wait.
shot=$tmp/shot.xwd
shoot() { xwd -root -silent >"$shot" 2>/dev/null; }

# x y colour what: the fixed lines are colour 8 (black), the empty tool-box area
# colour 0 (grey), the menu bar colour 9.
checks=(
    "300 20 000000 menu-band line y=20"
    "50 250 000000 tool-box edge x=50"
    "25 70 000000 tool separator y=70"
    "25 303 000000 palette top edge y=303"
    "300 459 000000 line above the status line"
    "25 260 908687 background grey (register 0)"
    "600 10 7D655E menu bar fill (register 9)"
)

screen_ok() {
    local coords=() c x y want what got
    for c in "${checks[@]}"; do
        read -r x y want what <<<"$c"
        coords+=("$x" "$y")
    done
    read -r -a got <<<"$(pixels "${coords[@]}")"
    local i=0
    for c in "${checks[@]}"; do
        read -r x y want what <<<"$c"
        if [ "${got[$i]^^}" != "$want" ]; then
            mismatch="$what at ($x, $y): ${got[$i]:-nothing} instead of $want"
            return 1
        fi
        i=$((i + 1))
    done
    return 0
}

# The title picture: night blue in the corner, the band behind the name.
title_shown() {
    [ "$(pixels 5 5 320 240)" = "12224E 2E4C96 " ]
}

with_title=0
[ -f VRNPCX.PCX ] && with_title=1
title_seen=0
mismatch="no screenshot"
ok=0
for _ in $(seq 200); do
    shoot
    if [ "$with_title" -eq 1 ] && [ "$title_seen" -eq 0 ] && title_shown; then title_seen=1; fi
    if screen_ok; then ok=1; break; fi
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its screen"
    sleep 0.05
done
[ "$ok" -eq 1 ] || fail "fixed screen not shown: $mismatch"
if [ "$with_title" -eq 1 ] && [ "$title_seen" -eq 0 ]; then
    fail "the title picture was never shown while the program waited"
fi

xdotool key x
sleep 0.5
xdotool key Escape

await_exit "Esc did not end the program within 10 s"

first=$(head -n1 out.txt)
[ "$first" = "ROVAVORORO: Loading - checking devices, please wait ..." ] ||
    fail "first line printed: '$first'"
grep -q $'\a' out.txt || fail "the key x did not sound the bell"

echo "PASS: window at scale $scale, title picture seen: $title_seen, fixed screen shown, bell on x, Esc ended with status 0"
