#!/usr/bin/env bash
# Runs every fuzz target of a build directory at once for SECONDS each, from
# its seed corpus and regression inputs; new inputs go to BUILD-DIR/fuzz-corpus,
# failing ones to BUILD-DIR/fuzz-findings. Prints each target's execution
# count and exits non-zero when any target found something.
# usage: tests/fuzz/run.sh BUILD-DIR SECONDS [TARGET...]
set -euo pipefail
build=$(realpath "$1")
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for bin in "$build"/fuzz_*; do
        targets+=("$(basename "$bin" | sed 's/^fuzz_//')")
    done
fi
mkdir -p "$build/fuzz-logs"
pids=()
for t in "${targets[@]}"; do
    mkdir -p "$build/fuzz-corpus/$t" "$build/fuzz-findings/$t"
    seeds=("$here/corpus/$t")
    [ -d "$here/regressions/$t" ] && seeds+=("$here/regressions/$t")
    # The viewer takes documents up to 65,435 bytes: inputs as long as that.
    limits=()
    [ "$t" = document_lines ] && limits=(-max_len=65435)
    # The print command's reader refuses nesting past 256 levels and a long
    # page is many calls: inputs long enough to reach both.
    case "$t" in print_program | print_command) limits=(-max_len=65536) ;; esac
    # Leaks are looked for too; -rss_limit_mb guards the machine, -timeout
    # turns a hang into a finding.
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 "${limits[@]}" \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$t/" \
        "$build/fuzz-corpus/$t" "${seeds[@]}" >"$build/fuzz-logs/$t.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then status=ok; else status=FOUND; failed=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-logs/$t.log" | tail -n1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/fuzz-logs/$t.log" | tail -n1)
    printf '%-16s %-6s %12s executions  %8s a second\n' "$t" "$status" "${runs:-?}" "${rate:-?}"
    if [ $status = FOUND ]; then
        tail -n 40 "$build/fuzz-logs/$t.log"
        echo "input kept in $build/fuzz-findings/$t/ (copy it to tests/fuzz/regressions/$t/)"
    fi
done
exit $failed
