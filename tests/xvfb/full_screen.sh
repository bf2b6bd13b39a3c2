#!/usr/bin/env bash
# Alt+Enter in a real window under a window manager: the window, made small
# (scale 1), grows to the whole X screen and shows the same screen at scale 2,
# centred with the border colour around it; the pointer is still confined to
# the page window while a rubber band is drawn there; Alt+Enter again gives
# back the window at its size with the same picture. The key itself reaches
# the program no more than Alt alone does (each key the program takes rings
# its bell on standard output).
#
# usage: full_screen.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_full_screen "$1" "${2:-}" Xvfb xdotool openbox xwininfo xprop import convert compare
on_fail() { shoot; }
# Under a window manager xdotool counts the frame's offset twice; the X
# server's own answer is taken instead.
window_place() {
    local info
    info=$(xwininfo -id "$window") || fail "the window is gone"
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    [ "$scale" -ge 1 ] || fail "window is ${WIDTH}x${HEIGHT}, smaller than the screen"
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
}
start_xvfb 1920x1080
# Full screen is the window manager's to grant: the program starts once
# openbox has taken the screen (it names its check window on the root).
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "openbox did not start within 10 s: $(cat "$tmp/openbox.log")"
copy_data
start_program
find_window
# Shrunk to scale 1, asked again until the window manager has done it: a
# request that comes while it is still taking the window on can be lost.
for _ in $(seq 20); do
    xdotool windowsize "$window" 800 600
    sleep 0.5
    window_place
    [ "$scale" -eq 1 ] && break
done
xdotool windowfocus "$window" 2>/dev/null
[ "$scale" -eq 1 ] || fail "the window of ${WIDTH}x${HEIGHT} shows scale $scale, not 1"
windowed="${WIDTH}x${HEIGHT}"
await_page_frame 40

bells() { tr -cd '\a' <"$work/out.txt" | wc -c; }
# Everything above the status line, once two looks in a row agree (the
# cross-hair has followed the pointer), as $1.
settled() { # file
    point 600 470
    local last=""
    for _ in $(seq 20); do
        sleep 0.5
        shoot || continue
        convert "$shot" -alpha off -crop "$(program_area 0 0 639 455)" +repage "$1"
        [ -n "$last" ] && [ "$(compare -metric AE "$last" "$1" null: 2>&1)" = "0" ] && return 0
        cp "$1" "$tmp/last.png"
        last=$tmp/last.png
    done
    fail "the screen did not settle"
}
# Waits for the window to have the size, then finds the screen's place again.
await_size() { # WxH what
    for _ in $(seq 40); do
        window_place
        [ "${WIDTH}x${HEIGHT}" = "$1" ] && return 0
        sleep 0.25
    done
    fail "$2: the window is ${WIDTH}x${HEIGHT}, not $1"
}
settled "$tmp/windowed.png"

# Alt alone, for the bells a key command rings: its own once it comes, and
# then a moment for any more.
before=$(bells)
xdotool key alt
for _ in $(seq 50); do
    [ $(($(bells) - before)) -ge 1 ] && break
    sleep 0.1
done
sleep 0.5
alt_bells=$(($(bells) - before))

before=$(bells)
xdotool key alt+Return
await_size 1920x1080 "Alt+Enter"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || fail "full screen window at ($X, $Y), not (0, 0)"
[ "$scale" -eq 2 ] && [ "$left" -eq 320 ] && [ "$top" -eq 60 ] ||
    fail "full screen shows scale $scale at ($left, $top), not 2 at (320, 60)"
settled "$tmp/full.png"
convert "$tmp/windowed.png" -sample 200% "$tmp/doubled.png"
differ=$(compare -metric AE "$tmp/doubled.png" "$tmp/full.png" null: 2>&1)
[ "$differ" = "0" ] || fail "$differ pixels of the full screen differ from the window's doubled"
for corner in "10 10" "300 540" "1910 1070" "960 1075"; do
    # shellcheck disable=SC2086
    got=$(convert "$shot" -alpha off -depth 8 -format "%[hex:p{${corner// /,}}]" info: 2>/dev/null)
    [ "$got" = "000000" ] || fail "the letterbox at ($corner) is $got, not the black border"
done
[ $(($(bells) - before)) -eq "$alt_bells" ] || fail "Alt+Enter reached the program"

# The box tool, a press on the paper, and the mouse pushed far up-left: the
# rubber band holds the pointer at the page window's corner (70, 40).
click 25 45
to 203 197
down
up
await_pointer_at 200 200 "the press"
xdotool mousemove_relative -- -3000 -3000
await_pointer_at 70 40 "in full screen the band did not hold the pointer" xdotool mousemove_relative -- -3000 -3000
xdotool key Escape
sleep 0.5

xdotool key alt+Return
await_size "$windowed" "Alt+Enter again"
[ "$scale" -eq 1 ] || fail "back in the window the scale is $scale, not 1"
settled "$tmp/back.png"
differ=$(compare -metric AE "$tmp/windowed.png" "$tmp/back.png" null: 2>&1)
[ "$differ" = "0" ] || fail "$differ pixels differ from the window before full screen"

xdotool key Escape
await_exit "Esc did not end the program within 10 s"
echo "PASS: Alt+Enter gave the whole screen at scale 2, letterboxed, the band held the pointer, and Alt+Enter again the ${windowed} window"
