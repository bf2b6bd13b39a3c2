# What every real-window test does around its own checks, sourced by the
# scripts beside it (not itself a test: CTest runs only the *.sh files).
#   session_begin NAME BINARY [DATA] [TOOL...]  $binary $data $artefacts $tmp
#       $work, a private HOME, the tool check and the cleanup trap
#   fail MESSAGE      prints it, keeps the artefacts and exits 1; a script
#                     may define on_fail to keep more of its own
#   start_xvfb [WxH]  a fresh X server (1280x960 by default), exports DISPLAY
#   copy_data         the title picture and the .doc files into $work
#   start_program [VAR=value...]  the binary in $work, $program_pid
#   find_window [TITLE]  $window (titled RovavoRoro, or TITLE, a pattern), then
#                     window_place: $scale $left $top
#   launch [VAR=value...]  start_xvfb, copy_data, start_program, find_window
#   program_area L T R B   ImageMagick geometry of that program rectangle
#   point/to/down/up/click, pointer_at/await_pointer_at, shoot/pixel/pixels/await,
#   await_page_frame, await_exit
# Every function is safe under set -e.

session_begin() { # name binary [data] [tool...]
    name=$1
    binary=$(realpath "$2")
    data=${3:-}
    shift 3 || shift $#
    artefacts="$(dirname "$binary")/test-artefacts"
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "FAIL: $tool is not installed (./setup.sh installs it)"
            exit 1
        }
    done
    tmp=$(mktemp -d)
    work=$tmp/work
    mkdir "$work"
    # A home of its own: the window manager's log and the sound client's
    # files go there, and no one's settings (openbox's key bindings) reach
    # the test. Without a runtime directory the sound client makes one in
    # /tmp for each home, so a missing one is given too.
    export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_CACHE_HOME=$tmp/home/.cache
    export XDG_DATA_HOME=$tmp/home/.local/share XDG_STATE_HOME=$tmp/home/.local/state
    mkdir -p "$HOME"
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
        export XDG_RUNTIME_DIR=$tmp/runtime
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
    shot=$tmp/shot.png # the last screenshot
    xvfb_pid=""
    program_pid=""
    trap session_cleanup EXIT
}

# The program goes before its display: one that loses its X server on the way
# out can hang in the toolkit's exit handlers.
session_cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$program_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$tmp"
}

fail() {
    echo "FAIL: $*"
    mkdir -p "$artefacts"
    if declare -F on_fail >/dev/null; then on_fail || true; fi
    if [ -f "$shot" ]; then
        case "$shot" in
        *.png) cp "$shot" "$artefacts/$name-screen.png" ;;
        *) convert "$shot" "$artefacts/$name-screen.png" 2>/dev/null || true ;;
        esac
    fi
    if [ -f "$work/out.txt" ]; then cp "$work/out.txt" "$artefacts/$name-stdout.txt"; fi
    if [ -f "$work/err.txt" ]; then cp "$work/err.txt" "$artefacts/$name-stderr.txt"; fi
    echo "artefacts in $artefacts"
    exit 1
}

# Xvfb picks a free display itself and reports its number. The check that
# it answers, and the looks at it, are clients that come and go before the
# program's: it is not reset each time the last one leaves.
start_xvfb() { # [width x height]
    Xvfb -displayfd 3 -screen 0 "${1:-1280x960}x24" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$tmp/display" ] && break
        sleep 0.1
    done
    [ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    DISPLAY=":$(head -n1 "$tmp/display")"
    export DISPLAY
    # Then until it answers a client.
    for _ in $(seq 100); do
        xdotool getmouselocation >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "Xvfb on $DISPLAY does not answer: $(cat "$tmp/xvfb.log")"
}

# The title picture and the saved forms, where the data directory has them.
copy_data() {
    if [ -n "$data" ] && [ -d "$data" ]; then
        cp "$data"/VRNPCX.PCX "$data"/*.doc "$work/" 2>/dev/null || true
    fi
}

# The shipped binary in $work (which becomes the current directory), its
# output in out.txt and err.txt there; VAR=value arguments go to its
# environment only.
start_program() {
    cd "$work" || fail "no working directory"
    env "$@" "$binary" >out.txt 2>err.txt </dev/null &
    program_pid=$!
}

find_window() { # [title pattern]
    local title=${1:-^RovavoRoro\$}
    window=$(timeout 20 xdotool search --sync --name "$title" | head -n1) || true
    [ -n "$window" ] || fail "no window titled $title within 20 s"
    window_place
}

# The usual start: the default X screen, the data, the program and its window.
launch() { # [VAR=value...]
    start_xvfb
    copy_data
    start_program "$@"
    find_window
}

# The program's 640 x 480 screen is centred in the window at a whole scale.
window_place() {
    eval "$(xdotool getwindowgeometry --shell "$window")" # X Y WIDTH HEIGHT
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    [ "$scale" -ge 1 ] || fail "window is ${WIDTH}x${HEIGHT}, smaller than the screen"
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
}

# The pointer to program pixel (x, y): the middle of its scaled cell.
point() {
    xdotool mousemove $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
}
# The same and the other button moves, each giving the program a moment to
# see it.
to() { point "$1" "$2"; sleep 0.3; }
down() { xdotool mousedown 1; sleep 0.3; }
up() { xdotool mouseup 1; sleep 0.3; }
click() { to "$1" "$2"; down; up; }

# Where the pointer is, in program pixels.
pointer_at() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    printf '%d %d' $(((X - left) / scale)) $(((Y - top) / scale))
}
# Waits up to 10 s for the program to put the pointer on program pixel
# (x, y), two looks in a row; a move (a command, such as point x y) is made
# again each second that the pointer is elsewhere. While a band or a drag
# follows the pointer, the program puts it on the grid point it snapped to,
# frame after frame; once in a while (more often when the machine is busy)
# it does so from where the pointer was before a move, and the pointer stays
# there. So a move there goes a little off the grid and waits for the snap,
# and the press after it is made where the pointer then is.
await_pointer_at() { # x y what [move...]
    local at="" seen=0 i
    for i in $(seq 100); do
        at=$(pointer_at)
        if [ "$at" = "$1 $2" ]; then
            seen=$((seen + 1))
            [ "$seen" -ge 2 ] && return 0
        else
            seen=0
            if [ $# -gt 3 ] && [ $((i % 10)) -eq 0 ]; then "${@:4}"; fi
        fi
        sleep 0.1
    done
    fail "$3: the pointer is at ($at), not at ($1, $2)"
}

# Program pixels (l, t)-(r, b), edges included, as a crop geometry WxH+X+Y of
# the screenshot.
program_area() { # l t r b
    printf '%dx%d+%d+%d' $((($3 - $1 + 1) * scale)) $((($4 - $2 + 1) * scale)) $((left + $1 * scale)) $((top + $2 * scale))
}

shoot() { import -window root "$shot" 2>/dev/null; }

# Program pixels (x, y)... of the screenshot $shot as six hex digits of the
# presented colour, each followed by a space.
pixels() {
    local format=""
    while [ $# -ge 2 ]; do
        format+="%[hex:p{$((left + $1 * scale)),$((top + $2 * scale))}] "
        shift 2
    done
    convert "$shot" -alpha off -depth 8 -format "$format" info: 2>/dev/null
}
# One program pixel (x, y), without the space.
pixel() {
    local got
    got=$(pixels "$1" "$2") || return 1
    printf %s "${got% }"
}

# Waits for program pixel (x, y) to show the colour, half a second a look
# (20 looks by default); what names it in the failure.
await() { # x y colour what [looks]
    local got=""
    for _ in $(seq "${5:-20}"); do
        if shoot; then got=$(pixel "$1" "$2") || true; fi
        [ "${got^^}" = "$3" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $4"
        sleep 0.5
    done
    fail "$4 not seen: ($1, $2) is $got instead of $3"
}

# The editing screen, once the page's cyan outline shows one pixel outside the
# page window (the title picture may come first).
await_page_frame() { await 69 39 54FFFF "the page frame" "${1:-20}"; }

# Waits up to 10 s for the program to end, failing with the message if it goes
# on, and with its status unless that is 0.
await_exit() { # message
    local status=""
    for _ in $(seq 100); do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            if wait "$program_pid"; then status=0; else status=$?; fi
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || fail "$1"
    program_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status instead of 0"
    # The main loop reports a pass that left the port or the cursor changed.
    ! grep -q 'drawing state not put back' "$work/err.txt" 2>/dev/null ||
        fail "$(grep -m1 'drawing state not put back' "$work/err.txt")"
}
