#!/usr/bin/env bash
# Makes the README's pictures: docs/editing-screen.png, the program on the
# headless backend with a small invoice drawn as a person would
# (tools/readme_screen.cpp), and docs/editing-screen-printed.png, the page its
# test3.prg prints, drawn by `rovavororo print` and made smaller (ImageMagick).
# usage: tools/readme_pictures.sh [BUILD-DIR]   (after a build; build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target readme_screen rovavororo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p docs
"$build/readme_screen" data docs/editing-screen.png "$tmp/test3.prg" >/dev/null
"$build/rovavororo" print "$tmp/test3.prg" "$tmp/page.png"
convert "$tmp/page.png" -resize 466x602 -strip docs/editing-screen-printed.png
echo "docs/editing-screen.png and docs/editing-screen-printed.png written"
