#!/usr/bin/env bash
# The shipped program's print command where there is no display at all: it
# writes the page of a program as a PDF and a PNG, says what it drew and ends
# with 0; a malformed program is refused with its line and column, status 2,
# and leaves the old file as it was. No window, no X server.
#
# usage: print_without_display.sh <path-to-rovavororo> <data-dir>
set -uo pipefail

binary=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1

fail() {
    echo "FAIL: $*"
    for f in out.txt err.txt; do [ -f $f ] && { echo "--- $f"; cat -A $f; }; done
    exit 1
}
run() { # arguments of the program
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$binary" "$@" \
        >out.txt 2>err.txt </dev/null
}

printf '%s\r\n' "FUNCTION MAIN()" "hpPrintOn()" "nErr := hpConfig('LETTER', 'L', 1, 'II')" \
    "hpSetFont()" "" "// Box/Rectangle" "hpBox(1.00, 1.00, 3.25, 4.50, 5, 'I')" "" \
    "// Circle (only supported in release version)" "" "// Text" \
    "hpIAtSay(0.50, 1.00, \"Invoice No. 1\")" "hpReset()" "hpPrintOff()" "RETURN (NIL)" >test3.prg
summary="1 box or line, 1 text; 1 circle is not printed (test3.prg holds only its comment)
Texts print in the printer's default font (10 characters an inch, 12 points), whatever their size on the screen."

for out in page.pdf page.png; do
    run print test3.prg $out
    status=$?
    [ $status -eq 0 ] || fail "print to $out: status $status, expected 0"
    [ "$(cat out.txt)" = "$summary" ] || fail "print to $out: the summary line"
    [ ! -s err.txt ] || fail "print to $out: something on standard error"
done
[ "$(head -c 5 page.pdf)" = "%PDF-" ] || fail "page.pdf is no PDF"
[ "$(head -c 4 page.png | tail -c 3)" = "PNG" ] || fail "page.png is no PNG"

printf '%s\n' "hpPrintOn()" "" "hpCircle(1, 2, 3)" >bad.prg
printf 'the old page' >old.pdf
run print bad.prg old.pdf
status=$?
[ $status -eq 2 ] || fail "a malformed program: status $status, expected 2"
[ "$(cat err.txt)" = "bad.prg:3:1: unknown call hpCircle()" ] || fail "the refusal on standard error"
[ ! -s out.txt ] || fail "a refusal printed a summary"
[ "$(cat old.pdf)" = "the old page" ] || fail "the old file was changed"

run print test3.prg
status=$?
[ $status -eq 2 ] || fail "print without OUT: status $status, expected 2"
grep -q "^Usage:" err.txt || fail "print without OUT: no usage line"

echo "ok: the page as PDF and PNG without a display, a refusal with its line and status 2"
