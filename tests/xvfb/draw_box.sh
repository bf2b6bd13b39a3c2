#!/usr/bin/env bash
# Draws a box in the real window under Xvfb with real pointer presses at two
# points of the page, finds its black outline and colour-1 inside on a
# screenshot, and ends the program with Esc.
# Usage: bash draw_box.sh <path-to-rovavororo> <data-dir>
set -euo pipefail

bin=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "draw_box: $*" >&2
  [ -f "$work/err" ] && sed 's/^/  program: /' "$work/err" >&2
  exit 1
}

cp "$data"/* "$work"/ 2>/dev/null || true

# A display of our own; Xvfb writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

(cd "$work" && SDL_AUDIODRIVER=dummy exec "$bin" >"$work/out" 2>"$work/err") &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --name '^RovavoRoro$' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "window is ${WIDTH}x${HEIGHT}, not 640x480"

# Screen colour of a program pixel, as rrggbb.
shot="$work/shot.png"
snap() { import -window root "$shot"; }
colour() {
  convert "$shot" -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Wait for the editing screen: the cyan page outline at (69, 39).
for _ in $(seq 100); do
  snap
  [ "$(colour 69 39)" = "54ffff" ] && break
  sleep 0.2
done
[ "$(colour 69 39)" = "54ffff" ] || fail "the page frame never appeared"

# Window pixels (103, 97) and (198, 163) snap to the grid points (100, 100)
# and (200, 160): screen (170, 140) and (270, 200).
press_at() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}
press_at 173 137
press_at 268 203
xdotool mousemove --window "$wid" 500 400 # the pointer off the box
sleep 0.5
snap

black=000000
inside=aa8275 # colour register 1
check() { # x y expected what
  local got
  got=$(colour "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 at ($1, $2) is #$got, expected #$3"
}
check 220 140 "$black" "top edge"
check 220 200 "$black" "bottom edge"
check 170 170 "$black" "left edge"
check 270 170 "$black" "right edge"
check 220 170 "$inside" "inside"
[ "$(colour 220 139)" != "$black" ] || fail "the outline is above the box"
[ "$(colour 220 201)" != "$black" ] || fail "the outline is below the box"

xdotool key Escape # goes to the window under the pointer
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Esc did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "draw_box: box outline found"
