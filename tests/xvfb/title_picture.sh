#!/usr/bin/env bash
# The title picture in a real window: started under Xvfb in a directory that
# holds VRNPCX.PCX, the program shows the picture before the editing screen
# (screenshots are taken from the start and looked at once the window's place
# is known), reads its header without complaint, and Esc ends it with 0.
#
# usage: title_picture.sh <path-to-rovavororo> <data-dir>
set -uo pipefail

binary=$(realpath "$1")
data=${2:?the data directory}
artefacts="$(dirname "$binary")/test-artefacts"
name=xvfb_title_picture

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./setup.sh installs it)"; exit 1; }
done

tmp=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    mkdir -p "$artefacts"
    ls "$tmp"/shot-*.png >/dev/null 2>&1 && cp "$(ls "$tmp"/shot-*.png | tail -n1)" "$artefacts/$name-last.png"
    [ -f "$tmp/work/out.txt" ] && cp "$tmp/work/out.txt" "$artefacts/$name-stdout.txt"
    echo "artefacts in $artefacts"
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n1 "$tmp/display")"

mkdir "$tmp/work"
cp "$data/VRNPCX.PCX" "$tmp/work/" || fail "no VRNPCX.PCX in $data"
cd "$tmp/work" || fail "no working directory"
"$binary" >out.txt 2>err.txt </dev/null &
program_pid=$!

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
eval "$(xdotool getwindowgeometry --shell "$window")" # X Y WIDTH HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
[ "$scale" -ge 1 ] || fail "window is ${WIDTH}x${HEIGHT}"
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))

pixel() { # file x y
    convert "$1" -alpha off -depth 8 \
        -format "%[hex:p{$((left + $2 * scale)),$((top + $3 * scale))}]" info: 2>/dev/null
}

# (20, 260) lies in the picture's blue band, and in the editing screen in the
# empty grey strip between the tool box and the palette.
title=0
editing=0
for shot in "$tmp"/shot-*.png; do
    case "$(pixel "$shot" 20 260)" in
    2E4C96) [ "$editing" -eq 0 ] && title=1 ;;
    908687) editing=1 ;;
    esac
done
[ "$title" -eq 1 ] || fail "the title picture was not seen before the editing screen ($n screenshots)"
[ "$editing" -eq 1 ] || fail "the editing screen did not follow the title picture"

xdotool key --window "$window" Escape 2>/dev/null || xdotool key Escape
status=""
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "Esc did not end the program within 10 s"
program_pid=""
[ "$status" -eq 0 ] || fail "exit status $status instead of 0"
grep -q "PCX header" out.txt && fail "the title picture was refused: $(cat out.txt)"

echo "PASS: title picture shown, then the editing screen; Esc ended with status 0"
