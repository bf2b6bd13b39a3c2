#!/usr/bin/env bash
# The program writer's troubles in a real window: with a directory named
# test3.prg in the way, File > Make PRG File reports "Can't create file:" and
# the program goes on; once the way is clear, File > Page Setup answered 1
# (typed with real keys) makes the page landscape, and File > Make PRG File
# writes the landscape program. Esc then ends the program with status 0.
# Usage: prg_file_trouble.sh <path-to-rovavororo> <data-dir>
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
    echo "prg_file_trouble: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        mkdir -p test-artefacts
        import -window root "test-artefacts/xvfb-prg-file-trouble.png" 2>/dev/null || true
    fi
    exit 1
}

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

cp "$data"/VRNPCX.PCX "$data"/*.doc "$work"/ 2>/dev/null || true
mkdir "$work/test3.prg"
(cd "$work" && exec "$binary") >"$work/out.log" 2>&1 &
app_pid=$!

window=$(timeout 20 xdotool search --sync --name '^RovavoRoro$' | head -n1) || true
[ -n "$window" ] || fail "no window titled RovavoRoro within 20 s"

# The title picture stays for a moment; then the editing screen is there.
sleep 3
alive() { kill -0 "$app_pid" 2>/dev/null; }
alive || fail "the program ended at start-up: $(cat "$work/out.log")"

# Screen pixel (x, y) of the 640 x 480 screen: the picture is centred in the
# window at a whole scale. Input goes through the X test extension to the
# focused window, as a person's would.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
[ "$scale" -ge 1 ] || scale=1
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))
xdotool windowfocus "$window" 2>/dev/null || true
to() { xdotool mousemove $((left + $1 * scale)) $((top + $2 * scale)); sleep 0.3; }
down() { xdotool mousedown 1; sleep 0.3; }
up() { xdotool mouseup 1; sleep 0.3; }
press_key() { xdotool key "$1"; sleep 0.3; }
# File menu item i (0 = the first): the title at (50, 9), item slots 14 pixels
# high from y 19.
file_item() { to 50 9; down; to 100 $((26 + 14 * $1)); up; sleep 0.5; }

file_item 4 # Make PRG File: cannot create
alive || fail "the program ended when test3.prg could not be created: $(cat "$work/out.log")"
press_key Return
sleep 0.5
alive || fail "the program ended after the message"
[ -d "$work/test3.prg" ] || fail "the directory in the way was touched"
rmdir "$work/test3.prg"

file_item 3 # Page Setup: replace the answer with 1, landscape
press_key BackSpace
press_key BackSpace
xdotool type --delay 200 "1"
sleep 0.3
press_key Return
sleep 0.5

file_item 4 # Make PRG File again
for _ in $(seq 50); do
    [ -s "$work/test3.prg" ] && break
    sleep 0.1
done
press_key Return
sleep 0.5
alive || fail "the program ended after writing test3.prg"
press_key Escape

status=0
for _ in $(seq 100); do
    alive || break
    sleep 0.1
done
alive && fail "the program did not end after Esc"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out.log")"

[ -f "$work/test3.prg" ] || fail "test3.prg was not written"
grep -q $'^nErr := hpConfig(\'LETTER\', \'L\', 1, \'II\')\r$' "$work/test3.prg" ||
    fail "the page is not landscape in test3.prg: $(grep hpConfig "$work/test3.prg")"
grep -Eq $'^\\* Date Started \\.{8}: [A-Z][a-z]{2} [A-Z][a-z]{2} [0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9] [0-9]{4}\r$' "$work/test3.prg" ||
    fail "the date line is not in the fixed form: $(grep 'Date Started' "$work/test3.prg")"
echo "prg_file_trouble: ok"
