#!/usr/bin/env bash
# A project's run in a real window ends as at Esc: a box drawn in
# `rovavororo form.rvf` and SIGHUP or SIGTERM at once: the program ends with
# status 0 and the file holds the box. When the file takes no byte (a link to
# /dev/full), the box "Can't write file:" that follows a drawing closes with a
# click on Ok and the designer goes on; closing the window or SIGTERM while the
# box is open ends the program with status 0.
#
# usage: project_ending.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_project_ending "$1" "${2:-}" Xvfb xdotool import convert python3
on_fail() { [ -f "$work/form.rvf" ] && cp "$work/form.rvf" "$artefacts/$name-form.rvf"; }

title='^form\.rvf - RovavoRoro$'
# Left of Ok inside the message box; paper while no box is open.
box_x=180
box_y=300

# The boxes of the project file as "left top right bottom" lines.
boxes() {
    python3 -c 'import json,sys
for o in json.load(open(sys.argv[1]))["objects"]:
    if o["kind"] == "box": print(o["left"], o["top"], o["right"], o["bottom"])' "$work/form.rvf"
}
start_on_project() {
    rm -f "$work/form.rvf"
    cd "$work" || fail "no working directory"
    "$binary" form.rvf >out.txt 2>err.txt </dev/null &
    program_pid=$!
    find_window "$title"
    point 600 470
    xdotool windowfocus "$window" 2>/dev/null
    await_page_frame 40
}
# Window (100, 100) to (200, 160) on the grid: screen (170, 140) to (270, 200).
# The second press ends the drawing; the caller goes on at once.
draw_box() {
    to 173 137
    xdotool click 1
    sleep 0.3
    to 268 203
    xdotool mousedown 1
    sleep 0.02
    xdotool mouseup 1
}
# Waits for program pixel (x, y) to show another colour than the one given.
await_other() { # x y colour what
    local got=""
    for _ in $(seq 20); do
        if shoot; then got=$(pixel "$1" "$2") || true; fi
        [ -n "$got" ] && [ "${got^^}" != "$3" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $4"
        sleep 0.5
    done
    fail "$4 not seen: ($1, $2) stays $3"
}
# A project whose file takes no byte, a box drawn, and its message box open.
failed_write_box() {
    start_on_project
    shoot && paper=$(pixel $box_x $box_y) || fail "no screenshot"
    ln -sf /dev/full "$work/form.rvf"
    draw_box
    await_other $box_x $box_y "$paper" "the box Can't write file:"
}

start_xvfb
copy_data

for signal in HUP TERM; do
    start_on_project
    draw_box
    kill -s "$signal" "$program_pid"
    await_exit "SIG$signal did not end the program within 10 s"
    [ "$(boxes | wc -l)" -eq 1 ] || fail "after SIG$signal form.rvf does not hold the box: $(cat "$work/form.rvf")"
done

failed_write_box
click 238 292
await $box_x $box_y "$paper" "the box closed by a click on Ok"
draw_box # the designer goes on: the next change fails as well
await_other $box_x $box_y "$paper" "the box of the second failed write"
xdotool key Return
await $box_x $box_y "$paper" "the box closed by Enter"
xdotool key Escape
# The end tries once more, and keeps the design where the program keeps its own.
await_other $box_x $box_y "$paper" "the box that says where the design is kept"
xdotool key Return
await_exit "Esc did not end the program within 10 s after the box"
ls "$XDG_STATE_HOME"/rovavororo/kept-*form.rvf >/dev/null 2>&1 ||
    fail "the design that could not be written is not kept in $XDG_STATE_HOME/rovavororo"

failed_write_box
close_window "$window" || fail "could not send the close message"
await_other $box_x $box_y "$paper" "the box that says where the design is kept"
close_window "$window" || fail "could not send the second close message"
await_exit "closing the window while the box was open did not end the program"

failed_write_box
kill -s TERM "$program_pid"
await_exit "SIGTERM while the box was open did not end the program"

echo "PASS: SIGHUP and SIGTERM right after a drawing ended with status 0 and the box in form.rvf; the box of a failed write closed with Ok and Enter, and a closed window or SIGTERM during it ended the program"
