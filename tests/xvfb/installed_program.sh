#!/usr/bin/env bash
# The installed program: `cmake --install` of this build into a scratch
# prefix, which is then moved elsewhere as a whole, and the program started
# from an empty directory finds its data in the prefix's share/rovavororo:
# the title picture shows before the editing screen, and Help > Contents
# shows the first rows of the installed vrnhelp.doc.
#
# usage: installed_program.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

session_begin xvfb_installed_program "$1" "${2:-}" Xvfb xdotool import convert cmake flock
build=$(dirname "$binary")
# An install writes its manifest into the build directory: the component's
# own (the one the uninstall test takes too, under the same lock) is taken
# away at once, and build/install_manifest.txt stays a real install's.
(
    flock 9 &&
        cmake --install "$build" --prefix "$tmp/prefix" --component Unspecified &&
        rm -f "$build/install_manifest_Unspecified.txt"
) >"$tmp/install.log" 2>&1 9>"$build/install-manifest.lock" ||
    fail "cmake --install failed: $(tail -n3 "$tmp/install.log")"
mv "$tmp/prefix" "$tmp/moved"
binary=$tmp/moved/bin/rovavororo
share=$tmp/moved/share/rovavororo
for f in "$binary" "$share/VRNPCX.PCX" "$share/vrnhelp.doc" "$share/vrndemo.doc"; do
    [ -f "$f" ] || fail "not installed: ${f#"$tmp/moved/"}"
done
[ -z "$(ls -A "$work")" ] || fail "the working directory is not empty"

start_xvfb
start_program
# Screenshots from the start until a few seconds after the window shows (the
# picture stays up about 1.6 s).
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
window_place
# (20, 260): the picture's blue band, the editing screen's grey strip.
title=0
for f in "$tmp"/shot-*.png; do
    [ "$(shot=$f && pixel 20 260)" = 2E4C96 ] && title=1 && break
done
[ "$title" -eq 1 ] || fail "the installed title picture was not seen ($n screenshots)"
grep -q "PCX header" out.txt && fail "the title picture was refused: $(cat out.txt)"
rm -f "$tmp"/shot-*.png
await_page_frame 40

# Help > Contents: black text in the viewer's first row, where the installed
# document's first line has text (checked, so the test shows what it needs).
head -n1 "$share/vrnhelp.doc" | grep -q '[^[:space:]]' || fail "vrnhelp.doc starts with a blank line"
xdotool windowfocus "$window" 2>/dev/null
point 356 9
sleep 0.3
xdotool mousedown 1
sleep 0.3
point 380 26
sleep 0.3
xdotool mouseup 1
text=""
for _ in $(seq 20); do
    sleep 0.5
    shoot || continue
    text=$(convert "$shot" -alpha off -crop "$(program_area 100 102 519 110)" +repage \
        -fill white +opaque black -format '%[fx:mean.g < 1 ? 1 : 0]' info: 2>/dev/null)
    [ "$text" = 1 ] && break
done
[ "$text" = 1 ] || fail "Help > Contents showed no text in its first row"
[ -f "$work/vrnhelp.doc" ] && fail "the help text was copied into the working directory"

xdotool key ctrl+c # closes the viewer
sleep 0.5
xdotool key Escape
await_exit "Esc did not end the program within 10 s"
echo "PASS: installed into a moved prefix, the program in an empty directory showed the title picture and the help text"
