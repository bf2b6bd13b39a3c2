#!/usr/bin/env bash
# `rovavororo print … --printer` against a CUPS scheduler of the test's own
# (tests/support/private_cups.sh): the job the queue keeps is the page of
# `print … OUT.pdf`, pixel for pixel as pdftoppm draws both, with letter
# paper, no scaling, the page's orientation, the copies and the file's name;
# the default destination as lp chooses it; an unknown destination, a queue
# that refuses jobs, a scheduler without destinations, no scheduler and one
# that does not answer.
#
# usage: print_to_printer.sh <path-to-rovavororo> <source-dir>
set -uo pipefail

binary=$(realpath "$1")
cups=$(realpath "$2")/tests/support/private_cups.sh
tmp=$(mktemp -d)
cleanup() {
    bash "$cups" stop "$tmp/cups"
    bash "$cups" stop "$tmp/empty"
    [ -n "${mute_pid:-}" ] && kill "$mute_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
cd "$tmp" || exit 1
# Under the sanitizers: fontconfig keeps a few hundred bytes of its
# configuration unreachable at exit, which is no fault of the program's.
printf 'leak:libfontconfig.so\n' > lsan.supp
export LSAN_OPTIONS="suppressions=$tmp/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
    echo "FAIL: $*"
    for f in out.txt err.txt; do [ -f $f ] && { echo "--- $f"; cat $f; }; done
    [ -f cups/log/error_log ] && { echo "--- scheduler errors"; grep '^E' cups/log/error_log; }
    exit 1
}
for tool in cupsd lpstat pdftoppm compare python3; do
    command -v $tool >/dev/null || fail "$tool is not installed (./setup.sh test installs it)"
done
run() { # arguments of the program; CUPS_SERVER from the environment
    timeout 40 "$binary" "$@" >out.txt 2>err.txt </dev/null
}
expect_status() { # status what
    [ "$status" -eq "$1" ] || fail "$2: status $status, expected $1"
}
# The job the scheduler gave, from the last line, and its files once kept.
kept_job() {
    job=$(sed -n 's/.* as job \([0-9][0-9]*\)$/\1/p' out.txt)
    [ -n "$job" ] || fail "no job number in the output"
    for _ in $(seq 100); do
        [ -f "cups/jobs/$job.args" ] && return 0
        sleep 0.1
    done
    fail "job $job never reached the queue's backend"
}
# Line n of the kept job's arguments: 3 title, 4 copies, 5 options.
job_arg() { sed -n "$1p" "cups/jobs/$job.args"; }
has_option() { # option=value
    tr ' ' '\n' <<<"$(job_arg 5)" | grep -qx "$1" || fail "job $job lacks $1: $(job_arg 5)"
}
same_pixels() { # pdf pdf what
    pdftoppm -r 50 -png -singlefile "$1" a && pdftoppm -r 50 -png -singlefile "$2" b ||
        fail "$3: pdftoppm could not draw them"
    local differ
    differ=$(compare -metric AE a.png b.png null: 2>&1)
    [ "$differ" = 0 ] || fail "$3: $differ pixels differ from print … OUT.pdf"
}

bash "$cups" start "$tmp/cups" office'*' lab closed'!' || fail "the private scheduler did not start"
export CUPS_SERVER=$tmp/cups/cups.sock
unset LPDEST PRINTER

# A landscape form with a box, a line and a text, as a project.
printf '%s\r\n' "FUNCTION MAIN()" "hpPrintOn()" "nErr := hpConfig('LETTER', 'L', 1, 'II')" \
    "hpSetFont()" "hpBox(1.00, 1.00, 3.25, 4.50, 5, 'I')" "hpBox(5.00, 1.00, 5.00, 9.00, 2, 'I')" \
    "hpIAtSay(0.50, 1.00, \"Invoice No. 1\")" "hpReset()" "hpPrintOff()" "RETURN (NIL)" >test3.prg
run import test3.prg invoice.rvf
status=$?
expect_status 0 "import"

# ---- the default destination; the page is the one print … OUT.pdf makes
run print invoice.rvf --printer
status=$?
expect_status 0 "print invoice.rvf --printer"
tail -n1 out.txt | grep -qx 'invoice.rvf: sent to office as job [0-9]*' ||
    fail "the last line does not say where the job went"
kept_job
[ "$(job_arg 3)" = invoice.rvf ] || fail "the job is named $(job_arg 3), not invoice.rvf"
[ "$(job_arg 4)" = 1 ] || fail "one copy was asked for, the job has $(job_arg 4)"
has_option media=na_letter_8.5x11in
has_option print-scaling=none
has_option orientation-requested=4
tr ' ' '\n' <<<"$(job_arg 5)" | grep -q '^copies=' && fail "copies were sent without --copies"
cp "cups/jobs/$job.data" office.pdf
run print invoice.rvf page.pdf
status=$?
expect_status 0 "print invoice.rvf page.pdf"
same_pixels office.pdf page.pdf "the job on office"

# ---- a destination named, copies, a portrait program
printf '%s\r\n' "hpPrintOn()" "hpBox(1.00, 1.00, 2.00, 7.50, 1, 'I')" "hpIAtSay(3.00, 2.00, \"F\")" \
    "hpPrintOff()" >portrait.prg
run print portrait.prg --copies=3 --printer=lab
status=$?
expect_status 0 "print portrait.prg --printer=lab --copies=3"
tail -n1 out.txt | grep -qx 'portrait.prg: sent to lab as job [0-9]*' || fail "not sent to lab"
kept_job
[ "$(job_arg 3)" = portrait.prg ] || fail "the job is named $(job_arg 3), not portrait.prg"
[ "$(job_arg 4)" = 3 ] || fail "three copies were asked for, the job has $(job_arg 4)"
has_option orientation-requested=3
has_option media=na_letter_8.5x11in
has_option print-scaling=none
cp "cups/jobs/$job.data" lab.pdf
run print portrait.prg page.pdf
status=$?
expect_status 0 "print portrait.prg page.pdf"
same_pixels lab.pdf page.pdf "the job on lab"

# ---- the default as lp chooses it: LPDEST before the scheduler's own
LPDEST=lab run print invoice.rvf --printer
status=$?
expect_status 0 "LPDEST=lab print --printer"
tail -n1 out.txt | grep -q 'sent to lab as job' || fail "LPDEST=lab did not choose lab"

# ---- refusals: the arguments, an unknown destination, a closed queue
for args in "--copies=2" "--printer --copies=0" "--printer --copies=x" "--printer --printer=lab" \
    "page.pdf --printer"; do
    # shellcheck disable=SC2086
    run print invoice.rvf $args
    status=$?
    expect_status 2 "print invoice.rvf $args"
done
run print invoice.rvf --printer=nowhere
status=$?
expect_status 2 "an unknown destination"
[ "$(cat err.txt)" = "invoice.rvf: there is no destination nowhere; there are: closed, lab, office (the default)" ] ||
    fail "an unknown destination: the message does not list those there are"
run print invoice.rvf --printer=closed
status=$?
expect_status 1 "a queue that accepts no job"
grep -q '^invoice.rvf: closed refused the job: .*not accepting jobs' err.txt ||
    fail "the scheduler's reason is not given"
[ -s out.txt ] && fail "a refused job printed a summary"

# ---- a scheduler without destinations
bash "$cups" start "$tmp/empty" || fail "the second private scheduler did not start"
CUPS_SERVER=$tmp/empty/cups.sock run print invoice.rvf --printer
status=$?
expect_status 1 "a scheduler without destinations"
grep -q 'the printing system (CUPS) has no destination.*lpstat -r' err.txt ||
    fail "a scheduler without destinations: the message"

# ---- no scheduler: no socket at all, and a socket nobody listens on
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$tmp/dead.sock"
for server in "$tmp/missing.sock" "$tmp/dead.sock"; do
    CUPS_SERVER=$server run print invoice.rvf --printer
    status=$?
    expect_status 1 "CUPS_SERVER=$server"
    [ "$(cat err.txt)" = "invoice.rvf: the printing system (CUPS) could not be reached at $server; \`lpstat -r\` says whether it is running" ] ||
        fail "CUPS_SERVER=$server: the message"
done

# ---- a scheduler that takes the connection and never answers
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8); time.sleep(120)' "$tmp/mute.sock" &
mute_pid=$!
for _ in $(seq 50); do [ -S "$tmp/mute.sock" ] && break; sleep 0.1; done
CUPS_SERVER=$tmp/mute.sock run print invoice.rvf --printer
status=$?
[ "$status" -ne 124 ] || fail "a scheduler that does not answer: still waiting after 40 s"
expect_status 1 "a scheduler that does not answer"
grep -q 'did not answer within 10 seconds; `lpstat -r`' err.txt ||
    fail "a scheduler that does not answer: the message"

echo "ok: jobs kept as print … OUT.pdf draws them, with their options; the default, LPDEST; every refusal"
