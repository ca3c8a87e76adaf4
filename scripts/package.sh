#!/usr/bin/env bash
# Builds the Debian package gantrix_<version>_<arch>.deb into the project folder, from a clean
# build of the committed sources (git archive of HEAD), and checks it:
#   bash scripts/package.sh
# The version is project(VERSION) of CMakeLists.txt; the package's rules and texts are in
# packaging/debian; Depends comes from the binaries (dpkg-shlibdeps) plus the fonts and
# libcurl, which is opened at run time. A checkout with changes that are not committed, a
# failed build, a package with other files than packaging/installed-files.txt lists, or one
# that names the build folder, is refused; lintian must find no error.
# DEBFULLNAME and DEBEMAIL name the package's maintainer; DEB_BUILD_OPTIONS=parallel=N sets
# the build's jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
start=$SECONDS
fail() { echo "package: $*" >&2; exit 1; }

for tool in git dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run bash scripts/setup.sh first"
done
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$here is not a git checkout: the package is built from a commit"
changes=$(git status --porcelain)
if [ -n "$changes" ]; then
  echo "$changes" >&2
  fail "the checkout has changes that are not committed (above): commit or stash them, so that the package is a commit"
fi

version=$(sed -nE 's/^project\(Gantrix VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt's project(Gantrix VERSION ...)"
arch=$(dpkg --print-architecture)
deb=gantrix_${version}_$arch.deb
commit=$(git rev-parse --short HEAD)
maintainer="${DEBFULLNAME:-Moorvale Dodov} <${DEBEMAIL:-gantrix@example.com}>"

# A fresh folder with the commit's files and the Debian rules beside them; a package of this
# version from an earlier run goes first, so that a failed run leaves none behind.
work=build/package
rm -rf "$work" "$deb"
mkdir -p "$work/gantrix-$version"
src=$work/gantrix-$version
git archive --format=tar HEAD | tar -x -C "$src"
cp -r "$src/packaging/debian" "$src/debian"
sed -i "s|@MAINTAINER@|$maintainer|" "$src/debian/control"
# The changelog carries the version and the commit's date (which also dates the metainfo's
# release, through SOURCE_DATE_EPOCH).
cat >"$src/debian/changelog" <<EOF
gantrix ($version) unstable; urgency=medium

  * Gantrix $version, built from commit $commit.

 -- $maintainer  $(git log -1 --format=%cD HEAD)
EOF

echo "package: building $deb from commit $commit (log: $work/build.log)"
case " ${DEB_BUILD_OPTIONS:-} " in
  *" parallel="*) ;;
  *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$(nproc 2>/dev/null || echo 2)" ;;
esac
if ! (cd "$src" && dpkg-buildpackage -b -uc -us) >"$work/build.log" 2>&1; then
  tail -15 "$work/build.log" >&2
  fail "the build failed (the whole log: $work/build.log); no package was made"
fi
[ -f "$work/$deb" ] || fail "the build made no $work/$deb"

# What the package holds: the installed files and Debian's documentation, nothing else.
tree=$work/tree
dpkg-deb -x "$work/$deb" "$tree"
expected=$( (grep -v '^#' packaging/installed-files.txt | sed 's|^share/man/\(.*\)|share/man/\1.gz|' &&
  printf 'share/doc/gantrix/%s\n' changelog.gz copyright) | sort)
found=$(cd "$tree/usr" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$expected" != "$found" ] || [ -n "$(find "$tree" -mindepth 1 -maxdepth 1 ! -name usr)" ]; then
  diff <(echo "$expected") <(echo "$found") >&2 || true
  fail "the package does not hold the expected files (< expected, > found)"
fi
named=$(grep -rlF -e "$here" "$tree" || true)
[ -z "$named" ] || fail "installed files name the build folder $here: $named"

lintian_log=$work/lintian.log
lintian --fail-on error --display-info "$work/$deb" >"$lintian_log" 2>&1 || { cat "$lintian_log" >&2; fail "lintian found errors"; }

cp "$work/$deb" "$here/$deb"
size_kib=$(( ($(stat -c %s "$deb") + 1023) / 1024 ))
echo "package: $deb: $size_kib KiB, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "package: Depends: $(dpkg-deb -f "$deb" Depends)"
if grep -qE '^[A-Z]: ' "$lintian_log"; then
  echo "package: lintian, no errors:"
  grep -E '^[A-Z]: ' "$lintian_log" | sed 's/^/  /'
else
  echo "package: lintian: no remarks"
fi
echo "package: built in $((SECONDS - start)) s"
