#!/usr/bin/env bash
# Makes the README's picture of the editing screen, docs/editing-screen.png:
# the program on the headless backend draws a small invoice as a person would
# (tools/readme_screen.cpp) and dumps its screen.
# usage: tools/readme_pictures.sh [BUILD-DIR]   (after a build; build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target readme_screen
mkdir -p docs
"$build/readme_screen" data docs/editing-screen.png >/dev/null
echo "docs/editing-screen.png written"
