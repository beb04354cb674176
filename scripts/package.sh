#!/usr/bin/env bash
# Builds the Debian package from an existing build folder (no second build)
# and checks it as a user would meet it: the desktop entry, the file kinds
# (MIME description), the AppStream metainfo, lintian, the manual page against --help, and a run of the
# unpacked program that must save the same file as the build folder's.
# Usage: scripts/package.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-"$here/build"}" && pwd)
fail() {
  echo "package: $*" >&2
  exit 1
}

version=$("$build/bin/ZO2" --version | sed -n 's/^ZO2 //p')
[ -n "$version" ] || fail "no version from $build/bin/ZO2 --version"
arch=$(dpkg --print-architecture)
rm -rf "$build/package"
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || {
  cat "$build/cpack.log" >&2
  fail "cpack failed"
}
deb="$build/package/zo2_${version}_${arch}.deb"
[ -f "$deb" ] || fail "$deb was not made: $(ls "$build/package")"
echo "package: $deb"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "no Qt in Depends (dpkg-shlibdeps)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg -x "$deb" "$root"

desktop-file-validate "$root"/usr/share/applications/*.desktop
desktop=$(echo "$root"/usr/share/applications/*.desktop)
grep -qx 'Exec=zo2 %f' "$desktop" || fail "the desktop entry does not give zo2 the file"
for key in 'Name=' 'Name\[it\]=' 'Comment=' 'Comment\[it\]='; do
  grep -q "^$key" "$desktop" || fail "the desktop entry has no $key"
done

# The file kinds: the MIME description is well formed and, built into a
# database of its own, names each kind by its extension alone, as the file
# manager will; the desktop entry and the metainfo list the same kinds, and
# each has its icon.
mimexml=$(echo "$root"/usr/share/mime/packages/*.xml)
[ -f "$mimexml" ] || fail "no MIME description in the package"
xmllint --noout "$mimexml" || fail "the MIME description is not well-formed XML"
types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mimexml" | grep -o 'application/[a-z0-9-]*' | sort)
[ "$types" = "$(printf '%s\n' application/x-zo2-dna application/x-zo2-simulation application/x-zo2-universe)" ] ||
  fail "the MIME description has these types: $types"
[ "$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)" = "$types" ] ||
  fail "the desktop entry's MimeType is not the MIME description's types"
[ "$(grep -o '<mediatype>[^<]*' "$root"/usr/share/metainfo/*.metainfo.xml | sed 's/<mediatype>//' | sort)" = "$types" ] ||
  fail "the metainfo's media types are not the MIME description's types"
mkdir -p "$work/data/mime/packages" "$work/files"
cp "$mimexml" "$work/data/mime/packages/"
XDG_DATA_HOME="$work/data" update-mime-database "$work/data/mime" >"$work/mime.log" 2>&1 || {
  cat "$work/mime.log" >&2
  fail "update-mime-database refused the MIME description"
}
[ ! -s "$work/mime.log" ] || {
  cat "$work/mime.log" >&2
  fail "update-mime-database warned about the MIME description"
}
cp "$root/usr/lib/zo2/Example/Bussola.zos" "$work/files/world.zos"
printf ' 7140 \r\n 6170 \r\n' >"$work/files/world.zou"
printf ' 1 \r\n 0 \r\n' >"$work/files/creature.dna"
for file in world.zos:simulation world.zou:universe creature.dna:dna; do
  # No desktop session: xdg-mime asks the shared database (mimetype).
  type=$(env -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u MATE_DESKTOP_SESSION_ID \
    -u DESKTOP_SESSION -u XDG_CURRENT_DESKTOP -u DISPLAY \
    XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$work/files/${file%%:*}")
  [ "$type" = "application/x-zo2-${file##*:}" ] || fail "${file%%:*} is $type"
  for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$root/usr/share/icons/hicolor/$size/mimetypes/application-x-zo2-${file##*:}.png" ] ||
      fail "no $size icon for the ${file##*:} files"
  done
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 || {
  cat "$work/appstream.log" >&2
  fail "the metainfo is not valid"
}
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the metainfo has no release $version"
zcat "$root/usr/share/doc/zo2/changelog.gz" | head -1 | grep -qF "zo2 ($version)" ||
  fail "the changelog does not start at $version"
lintian --fail-on error "$deb" || fail "lintian found errors"

# The same program folder as the build's (Zo.ini is the workbench's, if any).
diff <(cd "$build/bin" && find . ! -name Zo.ini | sort) <(cd "$root/usr/lib/zo2" && find . | sort) ||
  fail "the installed program folder differs from $build/bin"

# The manual page renders without warnings and has an entry for every option
# of --help (a line of its own under OPTIONS).
LC_ALL=C MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/zo2.1.gz" >"$work/man.txt" 2>"$work/man.err"
[ ! -s "$work/man.err" ] || {
  cat "$work/man.err" >&2
  fail "the manual page has warnings"
}
for option in $("$build/bin/ZO2" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qE -- "^ {7}$option( |\$)" "$work/man.txt" || fail "the manual page has no entry for $option"
done

# The unpacked package runs from the path like the build folder.
mkdir "$work/installed" "$work/built"
(cd "$work/installed" && PATH="$root/usr/bin:$PATH" &&
  zo2 --headless --example Bussola --cycles 200 --seed 1 --save out.zos) ||
  fail "the installed zo2 failed"
(cd "$work/built" && "$build/bin/ZO2" --headless --example Bussola --cycles 200 --seed 1 --save out.zos --quiet) ||
  fail "the build's ZO2 failed"
cmp "$work/installed/out.zos" "$work/built/out.zos" ||
  fail "the installed zo2 saved another file than the build's"
echo "package: checked"
