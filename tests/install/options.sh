#!/usr/bin/env bash
# The options of the shipped binary, without a display: --help and --version
# answer on standard output with status 0 and start nothing (no loading line,
# which start-up prints first); one word is the project file to start on, and
# a file that is no project is refused with its line and column and status 2;
# anything else is refused with the usage on standard error and status 2, but
# for the print command, which answers itself.
#
# usage: options.sh <path-to-rovavororo> <version>
set -uo pipefail
binary=$(realpath "$1")
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
printf 'PROCEDURE Main\r\n' >"$tmp/program.prg"

# args | status | pattern standard output must hold ("" = empty) | pattern of standard error
cases=(
    "--help|0|^Usage: rovavororo |"
    "-h|0|rovavororo print PROGRAM OUT|"
    "--help|0|writes test3.prg to the current directory|"
    "--help|0|Alt\+Enter|"
    "--help|0|project file|"
    "--version|0|^rovavororo ${version//./\\.}\$|"
    "--bogus|2||^rovavororo: unknown argument '--bogus'"
    "-x|2||^Usage: rovavororo "
    "--help --version|2||unknown argument '--version'"
    "--version now|2||unknown argument 'now'"
    "program.prg|2||^program.prg:1:1: syntax error"
    "form.rvf extra|2||unknown argument 'form.rvf'"
    "make-prg|2||make-prg FORM OUT\.prg"
    "import|2||import PROGRAM FORM"
    "print|2||PROGRAM OUT\.pdf.OUT\.png" # the print command's own usage
)
for row in "${cases[@]}"; do
    IFS='|' read -r args want_status want_out want_err <<<"$row"
    # shellcheck disable=SC2086
    (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$binary" $args >out.txt 2>err.txt)
    status=$?
    problem=""
    [ "$status" -eq "$want_status" ] || problem="status $status instead of $want_status"
    if [ -z "$want_out" ]; then
        [ -s "$tmp/out.txt" ] && problem+="; standard output not empty"
    else
        grep -Eq "$want_out" "$tmp/out.txt" || problem+="; standard output lacks /$want_out/"
    fi
    if [ -z "$want_err" ]; then
        [ -s "$tmp/err.txt" ] && problem+="; standard error not empty"
    else
        grep -Eq "$want_err" "$tmp/err.txt" || problem+="; standard error lacks /$want_err/"
    fi
    grep -q "Loading" "$tmp/out.txt" && problem+="; the designer started"
    if [ -n "$problem" ]; then
        echo "FAIL: rovavororo $args: ${problem#; }"
        sed 's/^/  out: /' "$tmp/out.txt"
        sed 's/^/  err: /' "$tmp/err.txt"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "PASS: ${#cases[@]} command lines answered as they should"
exit "$failed"
