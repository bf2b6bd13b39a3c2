#!/usr/bin/env bash
# Writes one sorted line per headless test (distinct screens presented, their
# digest, every file written and its digest) for a built test binary, so that
# two builds can be compared:
#   tools/frame_digests.sh build/rovavororo_tests before.txt
#   ... change, build ...
#   tools/frame_digests.sh build/rovavororo_tests after.txt && diff before.txt after.txt
# Each test runs twice; a test whose two runs differ (its screens show a
# scratch directory's random name, say) is written as "unstable" and says
# nothing about the change.
set -euo pipefail
binary=$(realpath "$1")
out=$(realpath -m "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One process per test, as ctest runs them, in the build directory, with the
# clock stopped (faketime) so that dates on the screen and in files stay put.
cd "$(dirname "$binary")"
"$binary" --gtest_list_tests | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}' > "$work/names"
for run in 1 2; do
  xargs -P "$(nproc)" -I{} env ROVAVO_FRAME_DIGESTS="$work/lines$run" faketime -f "2026-01-01 12:00:00" \
    "$binary" --gtest_filter={} > /dev/null 2>&1 < "$work/names" || true
  sort "$work/lines$run" > "$work/sorted$run"
done
# Lines in both runs stand; a test that changed between them is unstable.
comm -12 "$work/sorted1" "$work/sorted2" > "$work/stable"
cut -d' ' -f1 "$work/stable" | sort -u > "$work/stable_names"
cut -d' ' -f1 "$work/sorted1" "$work/sorted2" | sort -u | comm -23 - "$work/stable_names" |
  sed 's/$/ unstable/' >> "$work/stable"
sort "$work/stable" > "$out"
wc -l < "$out"
