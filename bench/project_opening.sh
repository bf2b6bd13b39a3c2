#!/usr/bin/env bash
# Opening a large project in a real window on a private X server, beside an
# empty one: the time from the start to the window (polled every 10 ms), and
# the program's resident set once the form is shown; then make-prg and print
# on the project beside print on the program it makes (wall time and peak
# resident set, /usr/bin/time). The project is made here: N mixed objects.
# usage: bench/project_opening.sh BUILD-DIR DATA-DIR [N] [RUNS]
set -euo pipefail
build=$(realpath "$1")
data=$(realpath "$2")
n=${3:-100000}
runs=${4:-3}
tmp=$(mktemp -d)
xvfb=""
cleanup() {
    pkill -f "$tmp/" 2>/dev/null || true
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$tmp/display")"
mkdir "$tmp/work"
cp "$data"/VRNPCX.PCX "$data"/*.doc "$tmp/work/"
cd "$tmp/work"
python3 - "$n" > big.rvf <<'PY'
import json, random, sys
n = int(sys.argv[1]); rng = random.Random(1)
kinds = ["box", "circle", "line", "text"]
words = ["Name", "Invoice total", "Date", "Signature", "A"]
objects = []
for i in range(n):
    k = kinds[i % 4]
    l, t = rng.uniform(0.2, 8.3), rng.uniform(0.2, 10.8)
    r, b = min(8.4, l + rng.uniform(0.1, 2.5)), min(10.9, t + rng.uniform(0.1, 2.5))
    if k == "line":
        if i % 8 < 4: b = t
        else: r = l
    objects.append({"kind": k, "left": l, "top": t, "right": r, "bottom": b,
                    "lineStyle": i % 12, "fill": (i // 4) % 22,
                    "text": words[i % 5] if k == "text" else "", "font": 0,
                    "charsPerInch": 10, "pointSize": 12, "emphasis": i % 2 == 1})
print(json.dumps({"format": "rovavororo-project", "version": 1, "orientation": "portrait",
                  "objects": objects}, indent=2))
PY
# Through the program once, so that the file is as it writes it.
"$build/rovavororo" make-prg big.rvf big.prg
echo "project: $n objects, $(du -h big.rvf | cut -f1)"

ms() { date +%s%3N; }
# Start to window, then the resident set 6 s on (the title picture's pause and the read done).
open_once() { # name
    local start now pid
    start=$(ms)
    "$build/rovavororo" "$1" >/dev/null 2>&1 </dev/null &
    pid=$!
    until xdotool search --name "^$1 - RovavoRoro\$" >/dev/null 2>&1; do sleep 0.01; done
    now=$(ms)
    sleep 6
    echo "$1 window $((now - start)) ms, resident $(awk '/VmRSS/ {print $2}' "/proc/$pid/status") kB"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
for _ in $(seq "$runs"); do
    rm -f empty.rvf
    open_once empty.rvf
    open_once big.rvf
done
for _ in $(seq "$runs"); do
    for cmd in "make-prg big.rvf out.prg" "print big.rvf out.pdf" "print big.prg out.pdf"; do
        # shellcheck disable=SC2086
        /usr/bin/time -f "$cmd: %e s, peak %M kB" "$build/rovavororo" $cmd >/dev/null 2>>times.txt || true
    done
done
grep -v warning times.txt | grep -E "s, peak"
