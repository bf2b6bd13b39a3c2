#!/usr/bin/env bash
# The shipped program started where there is no display at all: it prints the
# loading line and the graphics error on standard output, one line on standard
# error that says no display was found and names the print command, and exits
# with 1, without a window and without waiting for anything.
#
# usage: no_display.sh <path-to-rovavororo> <data-dir>
set -uo pipefail

binary=$(realpath "$1")
data=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
[ -n "$data" ] && cp "$data/VRNPCX.PCX" . 2>/dev/null

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$binary" >out.txt 2>err.txt </dev/null
status=$?

expected=$'ROVAVORORO: Loading - checking devices, please wait ...\nERROR: GRAPHICS init failed (or memory).  Program runs on VGA adapters only.'
if [ "$status" -ne 1 ]; then
    echo "FAIL: exit status $status, expected 1"
    cat out.txt err.txt
    exit 1
fi
if [ "$(cat out.txt)" != "$expected" ]; then
    echo "FAIL: standard output was:"
    cat -A out.txt
    exit 1
fi
expected_err="rovavororo: no display was found ('rovavororo print PROGRAM OUT' needs none)"
# (SDL may add lines of its own about the displays it tried.)
if ! grep -qxF "$expected_err" err.txt; then
    echo "FAIL: standard error was:"
    cat -A err.txt
    exit 1
fi
echo "ok: no display, status 1, the graphics error printed and the print command named"
