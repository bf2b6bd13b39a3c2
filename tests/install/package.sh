#!/usr/bin/env bash
# The Debian package of this build: `cpack -G DEB` into a scratch directory
# makes rovavororo_VERSION_ARCH.deb holding exactly the program, its data, the
# desktop entry, the icon (192 x 192), the manual page and the package's
# documents under /usr, the project files' MIME type, which the desktop
# entry opens (desktop-file-validate and update-mime-database take both), and
# the thumbnailer entry that draws their page; its dependencies are computed
# from the binary (SDL2, cairo and libcups among them) and name the print
# command's font; lintian finds no error.
#
# usage: package.sh <build-dir> <version>
set -uo pipefail
build=$(realpath "$1")
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian identify desktop-file-validate update-mime-database; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is not installed (./setup.sh test installs it)"
        exit 1
    }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# cpack's install writes build/install_manifest.txt, which the README's
# uninstall lines read after a real install: that one is put back after.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp -p "$manifest" "$tmp/real-manifest"
(cd "$build" && cpack -G DEB -B "$tmp") >"$tmp/cpack.log" 2>&1
status=$?
if [ -f "$tmp/real-manifest" ]; then mv "$tmp/real-manifest" "$manifest"; else rm -f "$manifest"; fi
[ "$status" -eq 0 ] || fail "cpack failed: $(tail -n5 "$tmp/cpack.log")"
deb=$tmp/rovavororo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$tmp"/*.deb 2>/dev/null)"

expected="/usr/bin/rovavororo
/usr/share/applications/rovavororo.desktop
/usr/share/doc/rovavororo/changelog.gz
/usr/share/doc/rovavororo/copyright
/usr/share/icons/hicolor/192x192/apps/rovavororo.png
/usr/share/man/man1/rovavororo.1.gz
/usr/share/mime/packages/rovavororo.xml
/usr/share/rovavororo/VRNPCX.PCX
/usr/share/rovavororo/vrndemo.doc
/usr/share/rovavororo/vrnhelp.doc
/usr/share/thumbnailers/rovavororo.thumbnailer"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort)
[ "$files" = "$expected" ] || fail "the package's files differ:
$(diff <(echo "$expected") <(echo "$files"))"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in 'libsdl2-2\.0-0' 'libcairo2' 'libcups2' 'fonts-urw-base35'; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
dpkg-deb -x "$deb" "$tmp/root"
[ "$(identify -format '%wx%h' "$tmp/root/usr/share/icons/hicolor/192x192/apps/rovavororo.png")" = 192x192 ] ||
    fail "the icon is not 192 x 192"
entry=$tmp/root/usr/share/applications/rovavororo.desktop
grep -qx 'Exec=rovavororo --desktop %f' "$entry" && grep -qx 'Icon=rovavororo' "$entry" ||
    fail "the desktop entry does not start the program on a file with its icon"
grep -qx 'MimeType=application/x-rovavororo-project;' "$entry" ||
    fail "the desktop entry does not open project files"
validation=$(desktop-file-validate "$entry" 2>&1)
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
# The thumbnailer entry, as file managers read it: its group, MIME type and command.
thumbnailer=$tmp/root/usr/share/thumbnailers/rovavororo.thumbnailer
[ "$(head -n1 "$thumbnailer")" = '[Thumbnailer Entry]' ] &&
    grep -qx 'Exec=rovavororo thumbnail %i %o %s' "$thumbnailer" &&
    grep -qx 'MimeType=application/x-rovavororo-project;' "$thumbnailer" ||
    fail "the thumbnailer entry does not draw project files: $(cat "$thumbnailer")"
# The MIME package as the system's trigger takes it: *.rvf becomes a project.
mkdir -p "$tmp/mime/packages"
cp "$tmp/root/usr/share/mime/packages/rovavororo.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || fail "update-mime-database: $(cat "$tmp/mime.log")"
grep -q 'application/x-rovavororo-project:\*\.rvf' "$tmp/mime/globs2" ||
    fail "the MIME database does not know *.rvf: $(cat "$tmp/mime/globs2")"

# lintian leaves scratch files in TMPDIR: here they go with the test's.
TMPDIR=$tmp lintian --fail-on error "$deb" >"$tmp/lintian.txt" 2>&1
status=$?
grep -v 'running with root privileges' "$tmp/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian found errors (status $status)"
echo "PASS: $(basename "$deb"): ${version}, $(wc -l <<<"$files") files, depends on $depends; lintian without error"
