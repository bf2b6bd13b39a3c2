#!/usr/bin/env bash
# Ctrl+P and Enter in a real window on a project, against a CUPS scheduler
# of the test's own (tests/support/private_cups.sh, its socket in this
# test's scratch directory): the page goes to the default destination as a
# job named after the project, the job is the page of `print FORM OUT.pdf`
# pixel for pixel as pdftoppm draws both, and the program goes on and ends
# with Esc as usual.
#
# usage: print_box.sh <path-to-rovavororo> <data-dir>
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/session.bash"

cups=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../support/private_cups.sh")
session_begin xvfb_print_box "$1" "${2:-}" Xvfb xdotool import convert cupsd lpstat pdftoppm compare
scheduler=$tmp/cups
# The scheduler goes with the session's own cleanup.
trap 'bash "$cups" stop "$scheduler"; session_cleanup' EXIT
on_fail() {
    [ -f "$scheduler/log/error_log" ] && grep '^E' "$scheduler/log/error_log" >"$artefacts/$name-cupsd.txt"
}

bash "$cups" start "$scheduler" lab office'*' || fail "the private scheduler did not start"
export CUPS_SERVER=$scheduler/cups.sock
unset LPDEST PRINTER

start_xvfb
copy_data
cd "$work" || fail "no working directory"
printf '%s\r\n' "hpPrintOn()" "hpBox(1.00, 1.00, 3.00, 6.00, 8, 'I')" "hpIAtSay(0.50, 1.00, \"Invoice\")" \
    "hpPrintOff()" >invoice.prg
"$binary" import invoice.prg form.rvf >/dev/null 2>&1 || fail "import did not make form.rvf"
"$binary" form.rvf >out.txt 2>err.txt </dev/null &
program_pid=$!
find_window '^form\.rvf - RovavoRoro$'
point 600 470
xdotool windowfocus "$window" 2>/dev/null
await_page_frame 40

xdotool key ctrl+p
sleep 1.5
shoot
xdotool key Return
job=""
for _ in $(seq 100); do
    job=$(ls "$scheduler/jobs" 2>/dev/null | sed -n 's/\.args$//p' | head -n1)
    [ -n "$job" ] && break
    sleep 0.2
done
[ -n "$job" ] || fail "no job reached the queue within 20 s of Ctrl+P, Enter"
args=$(cat "$scheduler/jobs/$job.args")
[ "$(sed -n 3p <<<"$args")" = form.rvf ] || fail "the job is named $(sed -n 3p <<<"$args"), not form.rvf"
[ "$(sed -n 4p <<<"$args")" = 1 ] || fail "the job asks for $(sed -n 4p <<<"$args") copies, not 1"
for option in media=na_letter_8.5x11in print-scaling=none orientation-requested=3; do
    tr ' ' '\n' <<<"$(sed -n 5p <<<"$args")" | grep -qx "$option" || fail "the job lacks $option"
done
[ "$(CUPS_SERVER=$CUPS_SERVER lpstat -W completed -o office 2>/dev/null | wc -l)" -ge 1 ] ||
    fail "the job did not go to office, the default"

"$binary" print form.rvf page.pdf >/dev/null 2>&1 || fail "print form.rvf page.pdf failed"
pdftoppm -r 50 -png -singlefile "$scheduler/jobs/$job.data" "$tmp/job" &&
    pdftoppm -r 50 -png -singlefile page.pdf "$tmp/page" || fail "pdftoppm could not draw the pages"
differ=$(compare -metric AE "$tmp/job.png" "$tmp/page.png" null: 2>&1)
[ "$differ" = 0 ] || fail "$differ pixels of the job differ from print form.rvf page.pdf"

sleep 0.5
xdotool key Escape
await_exit "Esc did not end the program within 10 s"
echo "PASS: Ctrl+P, Enter sent form.rvf to office as job $job, the page of print form.rvf page.pdf"
