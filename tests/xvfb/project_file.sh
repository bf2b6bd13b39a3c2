#!/usr/bin/env bash
# A project in a real window: a box drawn in `rovavororo form.rvf` (the
# window's title names the file) is in the file after Esc, and back on the
# screen when the program starts again on it; a second program on the same
# file is refused while the first runs; a move followed by kill -9 is in the
# file all the same.
#
# usage: project_file.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_project_file "$1" "${2:-}" Xvfb xdotool import convert python3
on_fail() { [ -f "$work/form.rvf" ] && cp "$work/form.rvf" "$artefacts/$name-form.rvf"; }

title='^form\.rvf - RovavoRoro$'
black=000000
inside=AA8275 # colour register 1, the fill of new boxes

# The boxes of the project file as "left top right bottom" lines.
boxes() {
    python3 -c 'import json,sys
for o in json.load(open(sys.argv[1]))["objects"]:
    if o["kind"] == "box": print(o["left"], o["top"], o["right"], o["bottom"])' "$work/form.rvf"
}
press_at() { to "$1" "$2"; xdotool mousedown "${3:-1}"; sleep 0.1; xdotool mouseup "${3:-1}"; sleep 0.3; }
start_on_project() {
    cd "$work" || fail "no working directory"
    "$binary" form.rvf >out.txt 2>err.txt </dev/null &
    program_pid=$!
    find_window "$title"
    point 600 470
    xdotool windowfocus "$window" 2>/dev/null
    await_page_frame 40
}

start_xvfb
copy_data
start_on_project
# Window (100, 100) to (200, 160) on the grid: screen (170, 140) to (270, 200).
press_at 173 137
await_pointer_at 170 140 "the first corner"
to 268 203
await_pointer_at 270 200 "the band to the second corner" point 268 203
press_at 270 200
point 500 400
sleep 0.5
xdotool key Escape
await_exit "Esc did not end the program within 10 s"
[ "$(boxes | wc -l)" -eq 1 ] || fail "form.rvf does not hold the one box drawn: $(cat "$work/form.rvf")"
drawn=$(boxes)

start_on_project
await 220 140 "$black" "the box's top edge, back from the file"
shoot && [ "$(pixel 220 170)" = "$inside" ] || fail "the box is not filled as drawn"

# A second program on the same file.
(cd "$work" && timeout 20 "$binary" form.rvf >second-out.txt 2>second-err.txt)
status=$?
[ "$status" -eq 1 ] || fail "the second program ended with $status instead of 1"
grep -q 'form.rvf: is open in another running rovavororo' "$work/second-err.txt" ||
    fail "the second program did not say why: $(cat "$work/second-err.txt")"
grep -q Loading "$work/second-out.txt" && fail "the second program started the designer"

# Select the box, pick it up, drop it 50 pixels to the right, and kill. The
# pick-up and the move go a little off the grid, to see the program snap them.
press_at 220 170 3 # the right button selects
press_at 223 167
await_pointer_at 220 170 "the pick-up"
to 273 167
await_pointer_at 270 170 "the drag" point 273 167
press_at 270 170
point 500 400
sleep 1
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null
program_pid=""
moved=$(boxes)
[ "$moved" != "$drawn" ] || fail "the move is not in the file after kill -9: $moved"
python3 -c 'import sys
a = [float(v) for v in sys.argv[1].split()]; b = [float(v) for v in sys.argv[2].split()]
sys.exit(0 if b[0] > a[0] and abs((b[2] - b[0]) - (a[2] - a[0])) < 1e-4 and b[1] == a[1] else 1)' \
    "$drawn" "$moved" || fail "the box did not move right as it was: $drawn then $moved"

echo "PASS: the box came back from form.rvf, a second program was refused, the move outlived kill -9 ($drawn -> $moved)"
