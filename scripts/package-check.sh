#!/usr/bin/env bash
# The Debian package as a new user meets it, on a Debian machine without Gantrix (as root: it
# installs and removes the package):
#   - builds it with scripts/package.sh (or takes PACKAGE.deb) and installs it with apt;
#   - every library the program and the plug-in need is there (apt brought them);
#   - Ardour's VST2 scanner reads the plug-in in /usr/lib/vst with no plug-in path set
#     (skipped, with a note, where Ardour is not installed);
#   - gantrix starts from the desktop entry's Exec line under a private Xvfb and shows its
#     window (Xvfb and xdotool are installed after the package when missing);
#   - apt remove leaves none of the package's files, and the user's settings file as it was.
#   bash scripts/package-check.sh [PACKAGE.deb]
# Prints the figures: the package's size, its installed size and the time to build it.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "package-check: $*"; exit 1; }
[ "$(id -u)" = 0 ] || fail "run it as root: it installs and removes the package"
! dpkg-query -W -f='${Status}\n' gantrix 2>/dev/null | grep -q "ok installed" ||
  fail "gantrix is installed already: remove it first"
apt_get=(apt-get -o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive

deb=${1:-}
built=""
if [ -z "$deb" ]; then
  start=$SECONDS
  bash scripts/package.sh
  built=", built in $((SECONDS - start)) s"
  version=$(sed -nE 's/^project\(Gantrix VERSION ([0-9.]+)[ )].*/\1/p' CMakeLists.txt)
  deb=gantrix_${version}_$(dpkg --print-architecture).deb
fi
deb=$(realpath "$deb")
work=$(mktemp -d /tmp/gantrix-package-check.XXXXXX)
echo "package-check: $(basename "$deb"): $(stat -c %s "$deb") bytes, installed size" \
  "$(dpkg-deb -f "$deb" Installed-Size) KiB$built"

# As README says: apt install ./gantrix_<version>_amd64.deb
apt install -y -q "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt install failed"; }
echo "package-check: apt installed it with $(grep -c '^Setting up' "$work/install.log") packages"
files=$(dpkg -L gantrix)
for binary in /usr/bin/gantrix /usr/lib/vst/gantrix64.so; do
  missing=$(ldd "$binary" | grep "not found" || true)
  [ -z "$missing" ] || fail "$binary misses libraries that the package does not depend on: $missing"
done

if [ -x /usr/lib/ardour7/ardour-vst-scanner ]; then
  env -u LXVST_PATH bash scripts/ardour-scan-check.sh /usr/lib/vst/gantrix64.so "$work/ardour-scan" >"$work/scan.log" 2>&1 ||
    { cat "$work/scan.log"; fail "Ardour's scanner does not read /usr/lib/vst/gantrix64.so"; }
  grep "Found Plugin" "$work/scan.log"
else
  echo "package-check: Ardour is not installed: the scan is left out"
fi

# The program from the menu entry's Exec line, in a home of its own; no sound server is
# started for it (it says so and runs without sound).
tools=()
command -v Xvfb >/dev/null || tools+=(xvfb)
command -v xdotool >/dev/null || tools+=(xdotool)
command -v xprop >/dev/null || tools+=(x11-utils)
[ ${#tools[@]} = 0 ] || "${apt_get[@]}" --no-install-recommends install "${tools[@]}" >"$work/tools.log" 2>&1 ||
  { cat "$work/tools.log"; fail "cannot install ${tools[*]}"; }
desktop=$(grep -l "^Exec=" /usr/share/applications/*.desktop | xargs grep -l "^StartupWMClass=Gantrix$" | head -1)
[ -n "$desktop" ] || fail "no desktop entry of Gantrix in /usr/share/applications"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
xvfb_pid= program_pid=
trap 'kill $xvfb_pid $program_pid 2>/dev/null || true' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; kill -0 $xvfb_pid || break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -1 "$work/display")
# shellcheck disable=SC2086 # the Exec line is split as the desktop splits it (a path, no arguments)
(cd "$home" && exec env HOME="$home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" \
  JACK_NO_START_SERVER=1 PULSE_SERVER="unix:$work/no-pulse-server" $exec_line >"$work/gantrix.log" 2>&1) &
program_pid=$!
window=$(DISPLAY=$display timeout 30 xdotool search --sync --all --onlyvisible --pid $program_pid --class '^Gantrix$' | head -1) ||
  { cat "$work/gantrix.log"; fail "gantrix showed no window"; }
echo "package-check: \"$exec_line\" shows its window: $(DISPLAY=$display xprop -id "$window" WM_CLASS WM_NAME | tr '\n' ' ')"
kill -TERM $program_pid
status=0
wait $program_pid || status=$?
program_pid=
[ "$status" = 0 ] || { cat "$work/gantrix.log"; fail "gantrix ended with status $status"; }
settings=$home/.config/MoorvaleZozev/gantrix.ini
[ -f "$settings" ] || fail "gantrix wrote no settings file"
settings_sum=$(md5sum "$settings")

apt remove -y -q gantrix >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt remove failed"; }
left=""
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then left+=" $path"; fi
done <<<"$files"
for folder in /usr/lib/vst /usr/share/doc/gantrix; do
  if [ -d "$folder" ] && [ -z "$(ls -A "$folder")" ]; then left+=" $folder/"; fi
done
[ -z "$left" ] || fail "apt remove left:$left"
[ "$(md5sum "$settings")" = "$settings_sum" ] || fail "removing the package changed the user's settings file"
echo "package-check: removed; none of its $(wc -l <<<"$files") paths left, the user's settings kept"
rm -rf "$work"
echo "package-check: passed"
