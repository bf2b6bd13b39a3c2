#!/usr/bin/env bash
# The README's uninstall lines, run as written (sudo aside) after a real
# install of this build: into a fresh prefix they leave nothing of it, not
# even empty directories; into a prefix that holds other files they leave
# those and the directories holding them. The prefix has a blank in its name.
#
# usage: uninstall.sh <build-dir> <source-dir>
set -uo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# The indented block after "To uninstall", a line ending in | carried on.
lines=$(awk '/To uninstall/ { found = 1; next }
    found && /^    / { sub(/^    +/, ""); printf "%s%s", $0, ($0 ~ /\|$/ ? " " : "\n"); block = 1; next }
    block { exit }' "$source/README.md")
[ -n "$lines" ] || fail "no uninstall lines after 'To uninstall' in README.md"
grep -q 'build/install_manifest.txt' <<<"$lines" || fail "the uninstall lines do not read build/install_manifest.txt"

# Installs into $1, then runs the README's lines from a directory whose build/
# holds that install's manifest. The component names a manifest of its own,
# so that build/install_manifest.txt stays a real install's; the installed
# program's test writes the same one, so each holds a lock until it has
# taken its manifest away.
install_and_uninstall() { # prefix
    rm -rf "$tmp/run" && mkdir -p "$tmp/run/build"
    (
        flock 9 &&
            cmake --install "$build" --prefix "$1" --component Unspecified &&
            mv "$build/install_manifest_Unspecified.txt" "$tmp/run/build/install_manifest.txt"
    ) >"$tmp/install.log" 2>&1 9>"$build/install-manifest.lock" ||
        fail "cmake --install failed: $(tail -n3 "$tmp/install.log")"
    [ -x "$1/bin/rovavororo" ] || fail "nothing installed into $1"
    (cd "$tmp/run" && sudo() { "$@"; } && eval "$lines") >"$tmp/uninstall.log" 2>&1 ||
        fail "the uninstall lines failed: $(cat "$tmp/uninstall.log")"
}

fresh="$tmp/fresh prefix"
install_and_uninstall "$fresh"
[ -e "$fresh" ] && fail "left in a fresh prefix: $(cd "$fresh" && find . | sort | tr '\n' ' ')"

shared="$tmp/shared prefix"
mkdir -p "$shared/bin" "$shared/share/man/man5"
touch "$shared/bin/other" "$shared/share/man/man5/other.5"
install_and_uninstall "$shared"
left=$(cd "$shared" && find . | sort | tr '\n' ' ')
[ "$left" = ". ./bin ./bin/other ./share ./share/man ./share/man/man5 ./share/man/man5/other.5 " ] ||
    fail "a prefix with other files keeps: $left"
echo "PASS: the README's uninstall lines leave nothing of a fresh prefix and only the others' files of a shared one"
