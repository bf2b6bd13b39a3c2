#!/usr/bin/env bash
# A person's whole road through the program in a real window: draw a box with
# the mouse, choose File > Make PRG File, dismiss the message, choose
# File > Exit and confirm. The program must end with status 0 and leave
# test3.prg with the box's hpBox call.
# Usage: make_prg.sh <path-to-rovavororo> <data-dir>
set -euo pipefail

binary=$(realpath "$1")
data=$2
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
    echo "make_prg: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        mkdir -p test-artefacts
        import -window root "test-artefacts/xvfb-make-prg.png" 2>/dev/null || true
    fi
    exit 1
}

# A display of our own, on the first free number.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

cp "$data"/VRNPCX.PCX "$data"/*.doc "$work"/ 2>/dev/null || true
(cd "$work" && exec "$binary") >"$work/out.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^RovavoRoro$' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"

# Screen pixel (x, y) of the program's 640 x 480 screen, wherever and however
# large the window is: the picture is centred at a whole scale.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
[ "$scale" -ge 1 ] || scale=1
offx=$(((WIDTH - 640 * scale) / 2))
offy=$(((HEIGHT - 480 * scale) / 2))
to() { xdotool mousemove --window "$window" $((offx + $1 * scale)) $((offy + $2 * scale)); sleep 0.3; }
down() { xdotool mousedown 1; sleep 0.3; }
up() { xdotool mouseup 1; sleep 0.3; }
click() { to "$1" "$2"; down; up; }
press_key() { xdotool key --window "$window" "$1"; sleep 0.3; }

# The title picture stays for a moment; then the editing screen is there.
sleep 3
kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up: $(cat "$work/out.log")"

# A box from window pixel (100, 100) to (280, 200): both on the 10-pixel grid.
click 170 140
to 260 190
click 350 240

# File > Make PRG File: the title at (50, 9), the fifth item's slot from y 75.
to 50 9
down
to 100 82
up
for _ in $(seq 50); do
    [ -s "$work/test3.prg" ] && break
    sleep 0.1
done
press_key Return

# File > Exit, the seventh item's slot from y 103; Ok at (238, 292).
to 50 9
down
to 100 110
up
sleep 0.5
click 238 292

status=0
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end after File > Exit and Ok"; fi
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out.log")"

[ -f "$work/test3.prg" ] || fail "test3.prg was not written"
grep -q $'^// Box/Rectangle\r$' "$work/test3.prg" || fail "no box block in test3.prg"
grep -q $'^hpBox(2.68, 1.51, 5.37, 4.22, 1, \'I\')\r$' "$work/test3.prg" ||
    fail "the box's call is not hpBox(2.68, 1.51, 5.37, 4.22, 1, 'I'): $(grep hpBox "$work/test3.prg")"
grep -q $'nErr := hpConfig(\'LETTER\', \'P\', 1, \'II\')\r$' "$work/test3.prg" ||
    fail "the page is not portrait in test3.prg"
echo "make_prg: ok"
