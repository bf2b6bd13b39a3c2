#!/usr/bin/env bash
# The shipped program in a real window, typed at as a person does: every key
# beeps once (and a shift-type key once more for its own press), Alt or Ctrl
# with a typing key gives one key and no stray character, and the window's
# close button acts as one Esc: it cancels a drawing in progress, and a second
# close ends the program with status 0.
#
# usage: keys_and_close.sh <path-to-rovavororo> <data-dir>
#
# There is no window manager under Xvfb, so the close button's message
# (WM_DELETE_WINDOW) is sent the way a window manager sends it. On failure the
# program's output is kept in <build-dir>/test-artefacts/.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_keys_and_close "$1" "${2:-}" Xvfb xdotool python3

start_xvfb

# No title picture: the editing screen comes at once.
start_program
find_window
xdotool windowfocus "$window" 2>/dev/null

bells() { tr -cd '\a' <out.txt | wc -c; }

# The first key may come before the main loop runs; it is queued all the same.
sleep 1
# key, bells it rings: one for the key, one more for each shift-type key held
keys=(
    "x 1"
    "Up 1"
    "F1 1"
    "Delete 1"
    "shift+F2 2"
    "alt+a 2"
    "alt+1 2"
    "ctrl+1 1"
)
for k in "${keys[@]}"; do
    read -r key want <<<"$k"
    before=$(bells)
    xdotool key "$key"
    got=0
    for _ in $(seq 30); do
        got=$(($(bells) - before))
        [ "$got" -ge "$want" ] && break
        sleep 0.1
    done
    sleep 0.3 # a stray character would ring once more
    got=$(($(bells) - before))
    [ "$got" -eq "$want" ] || fail "$key rang the bell $got times instead of $want"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended after $key"
done

# A press on the paper starts a box; the close button cancels it like Esc and
# the program goes on.
xdotool mousemove $((left + 300 * scale)) $((top + 200 * scale)) click 1
sleep 0.5
close_window "$window" || fail "could not send the close message"
sleep 1.5
kill -0 "$program_pid" 2>/dev/null || fail "one close during a drawing ended the program"

close_window "$window" || fail "could not send the close message"
await_exit "closing the window did not end the program within 10 s"

echo "PASS: keys beep once each, no stray characters, close cancels a drawing, a second close ends with status 0"
