#!/usr/bin/env bash
# Builds the Debian package from an existing build folder (no second build)
# and checks it as a user would meet it: the desktop entry, the AppStream
# metainfo, lintian, the manual page against --help, and a run of the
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
