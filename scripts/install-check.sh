#!/usr/bin/env bash
# Installs a build as a packager does (DESTDIR, prefix /usr) and as a user does (prefix
# ~/.local in a home folder of its own), and checks what lands where:
#   - every file of packaging/installed-files.txt and no other, in the install manifest too;
#   - the icons' sizes, desktop-file-validate, appstreamcli validate --no-net, the manual page;
#   - no path of the source or build folder in any installed file (not in sanitizer builds,
#     whose instrumentation names the sources);
#   - the plug-in loads in the test host (tools/vsthost) from its installed path;
#   - the program starts from the desktop entry's Exec line under a private Xvfb, outside the
#     build folder, with all its resources: its window's WM_CLASS is the entry's
#     StartupWMClass, and the window carries the icon;
#   - installing over older files replaces them; uninstalling removes every installed file
#     and nothing else (the user's settings and program files stay as they were).
#   scripts/install-check.sh BUILD_FOLDER WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
fail() { echo "install-check: $*"; exit 1; }

version=$(sed -nE 's/^project\(Gantrix VERSION ([0-9.]+)[ )].*/\1/p' "$here/CMakeLists.txt")
expected=$(grep -v '^#' "$here/packaging/installed-files.txt" | sort)
app_id=$(sed -nE 's|^share/applications/(.*)\.desktop$|\1|p' <<<"$expected")
[ -n "$version" ] && [ -n "$app_id" ] || fail "no version or no desktop entry in the lists"
sanitized=0
grep -qE '^GANTRIX_SANITIZE(_THREAD)?:BOOL=ON$' "$build/CMakeCache.txt" && sanitized=1

# Runs a `cmake --install` command of the one component and moves its manifest to FILE (the
# build folder's install_manifest.txt, of the user's own install, stays as it was).
install_gantrix() {
  local manifest=$1
  shift
  "$@" --component gantrix >>"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "$* failed"; }
  mv "$build/install_manifest_gantrix.txt" "$manifest"
}

# Uninstalls what manifest FILE lists; a staged install is removed with its DESTDIR, as
# the manifest leaves it out.
uninstall() {
  env ${2:+DESTDIR="$2"} cmake -DGX_MANIFEST="$1" -P "$here/cmake/Uninstall.cmake" >>"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; fail "uninstalling with $1 failed"; }
}

# The files under FOLDER, relative to it, sorted.
files_under() { (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | sort; }

same_list() {
  local what=$1 want=$2 got=$3
  [ "$want" = "$got" ] || { diff <(echo "$want") <(echo "$got") || true; fail "$what: not the expected files (< expected, > found)"; }
}

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

# --- As a packager: DESTDIR, prefix /usr --------------------------------------------------
root=$work/root
install_gantrix "$work/root.manifest" env DESTDIR="$root" cmake --install "$build" --prefix /usr --strip
same_list "the staged tree" "$expected" "$(files_under "$root/usr")"
same_list "the manifest" "$expected" "$(sed "s|^/usr/||" "$work/root.manifest" | sort)"
[ -x "$root/usr/bin/gantrix" ] || fail "bin/gantrix is not executable"

for size in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon"), not ${size}x$size"
done

desktop=$root/usr/share/applications/$app_id.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "$metainfo has no release $version"
grep -q "<binary>gantrix</binary>" "$metainfo" || fail "$metainfo provides no binary gantrix"
report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/gantrix.1" 2>&1 >/dev/null) ||
  fail "man: $report"
[ -z "$report" ] || fail "the manual page has faults: $report"

if [ "$sanitized" = 0 ]; then
  found=$(grep -rlF -e "$here" -e "$build" "$root" || true)
  [ -z "$found" ] || fail "installed files name the source or build folder: $found"
fi

# Everything the programs write goes to a home of the check's own.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
run_env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime"
  JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=gx-none PULSE_SERVER="unix:$work/no-pulse-server"
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/tests/app_rig/lsan-suppressions.txt")

# The plug-in, in the test host, from its installed path.
"${run_env[@]}" "$build/tools/vsthost/gx-vsthost" --seconds 1 --param 33=1 "$root/usr/lib/vst/gantrix64.so" \
  >"$work/vsthost.log" 2>&1 || { cat "$work/vsthost.log"; fail "the test host cannot play the installed plug-in"; }
grep -q "^effect *Gantrix$" "$work/vsthost.log" || { cat "$work/vsthost.log"; fail "the test host does not see Gantrix"; }

# The program, from the desktop entry's Exec line, started outside the build folder.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = /usr/bin/gantrix ] || fail "the desktop entry starts \"$exec_line\", not the installed program"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
xvfb_pid= program_pid=
trap 'kill $xvfb_pid $program_pid 2>/dev/null || true' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; kill -0 $xvfb_pid || break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -1 "$work/display")
(cd "$work" && exec "${run_env[@]}" DISPLAY="$display" "$root$exec_line" >"$work/gantrix.log" 2>&1) &
program_pid=$!
window=$(DISPLAY=$display timeout 30 xdotool search --sync --all --onlyvisible --pid $program_pid --class "^$wm_class\$" | head -1) ||
  { cat "$work/gantrix.log"; fail "no window of class $wm_class"; }
class=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"gantrix\", \"$wm_class\"" ] || fail "the window's $class does not match StartupWMClass $wm_class"
DISPLAY=$display xprop -id "$window" -notype 32c _NET_WM_ICON | grep -q "^_NET_WM_ICON = 64, 64, " ||
  fail "the window carries no icon"
kill -TERM $program_pid
status=0
wait $program_pid || status=$?
program_pid=
[ "$status" = 0 ] || { cat "$work/gantrix.log"; fail "gantrix ended with status $status"; }
if grep -E "missing or damaged|DecodePng|not a readable PNG|no PNG resource" "$work/gantrix.log"; then
  fail "the installed program misses resources"
fi

# Over older files: each is replaced.
sums=$(cd "$root" && find . -type f -exec md5sum {} + | sort)
while read -r file; do
  echo "an older version" >"$root/usr/$file"
  touch -d '2020-01-01' "$root/usr/$file"
done <<<"$expected"
install_gantrix "$work/root.manifest" env DESTDIR="$root" cmake --install "$build" --prefix /usr --strip
[ "$(cd "$root" && find . -type f -exec md5sum {} + | sort)" = "$sums" ] || fail "installing again left older files"

uninstall "$work/root.manifest" "$root"
[ -z "$(files_under "$root")" ] || fail "uninstalling left $(files_under "$root")"

# --- As a user: prefix ~/.local, the plug-in where hosts look for one user ----------------
user=$work/user
mkdir -p "$user/.config/MoorvaleZozev" "$user/Documents" "$user/.vst"
printf '[audio]\ndriver=1\n' >"$user/.config/MoorvaleZozev/gantrix.ini"
echo "a program of the user's" >"$user/Documents/mine.fxp"
echo "another plug-in" >"$user/.vst/other.so"
before=$(cd "$user" && find . -type f -exec md5sum {} + | sort)
user_expected=$( (sed -E 's#^lib/vst/#.vst/#; s#^lib/lv2/#.lv2/#; s#^lib/clap/#.clap/#; t; s#^#.local/#' <<<"$expected" &&
  files_under "$user") | sort)
install_gantrix "$work/user.manifest" env -u DESTDIR HOME="$user" cmake --install "$build" --prefix "$user/.local"
same_list "the per-user install" "$user_expected" "$(files_under "$user")"
grep -qxF "Exec=$user/.local/bin/gantrix" "$user/.local/share/applications/$app_id.desktop" ||
  fail "the per-user desktop entry does not start $user/.local/bin/gantrix"
uninstall "$work/user.manifest"
[ "$(cd "$user" && find . -type f -exec md5sum {} + | sort)" = "$before" ] ||
  fail "uninstalling changed the user's files: $(files_under "$user")"
[ -d "$user/.vst" ] || fail "uninstalling removed the user's ~/.vst"
echo "install-check: passed"
