#!/usr/bin/env bash
# Runs Gantrix in a headless Ardour 7 session (ardour7-lua, dummy audio backend) with private
# XDG folders: a MIDI track plays it with "Sync" following the transport, a counter after it
# receives its notes; the session is saved, its stored parameter values are overwritten, and
# on reload the plug-in's own chunk must bring the state back.
#   scripts/ardour-session-check.sh PLUGIN.so WORK_FOLDER [MINIMUM_NOTES]
# ardour7-lua's exit code says little: the "GX ..." lines of tests/vst2/ardour/session_check.lua
# and the session file decide.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
plugin=$(realpath "$1")
work=$2
min_notes=${3:-0}
lua_dir="$here/tests/vst2/ardour"

rm -rf "$work" && mkdir -p "$work/vst" "$work/cache" "$work/config/ardour7/scripts" "$work/home"
cp "$plugin" "$work/vst/"
# Ardour trusts a scan only when its cache file is newer than the library: a library copied
# in the same second as the scan would count as changed and be left out.
touch -d '-1 minute' "$work/vst/$(basename "$plugin")"
cp "$lua_dir/gx_note_counter.lua" "$work/config/ardour7/scripts/"
# Ardour hides its dummy backend unless told otherwise.
cat >"$work/config/ardour7/config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
XML

export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/home/data"
export LXVST_PATH="$work/vst"
# Ardour's session tool reads the scanner's cache: scan first, as Ardour itself does.
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 /usr/lib/ardour7/ardour-vst-scanner -f "$work/vst/$(basename "$plugin")" \
  >"$work/scan.log" 2>&1 || true

run_phase() {
  local phase=$1
  timeout 300 ardour7-lua "$lua_dir/session_check.lua" "$phase" "$work/session" >"$work/$phase.log" 2>&1 || true
  grep "^GX " "$work/$phase.log" || true
  if grep -q "^GX error" "$work/$phase.log" || ! grep -q "^GX notes" "$work/$phase.log"; then
    echo "ardour-session-check: the $phase phase failed; its log:"
    cat "$work/$phase.log"
    exit 1
  fi
}

check_notes() {
  local phase=$1 count
  count=$(awk '/^GX notes/ {print $3}' "$work/$phase.log")
  [ "$count" -ge "$min_notes" ] || { echo "ardour-session-check: $phase: $count note-ons, expected $min_notes or more"; exit 1; }
}

run_phase create
grep -q "^GX instrument Gantrix" "$work/create.log" || { echo "ardour-session-check: Gantrix not instantiated"; exit 1; }
check_notes create
session_file="$work/session/gx.ardour"
grep -q "<chunk" "$session_file" || { echo "ardour-session-check: the session holds no chunk of the plug-in"; exit 1; }

# Only the chunk may carry "Swing" back: the value Ardour keeps beside it is set to the minimum.
sed -i -E 's/(<Controllable name="Swing" [^>]*value=")[^"]*"/\10"/' "$session_file"
grep -q '<Controllable name="Swing" [^>]*value="0"' "$session_file" || { echo "ardour-session-check: no Swing value"; exit 1; }

run_phase reload
grep -q "^GX swing 1.000" "$work/reload.log" || { echo "ardour-session-check: Swing was not restored from the chunk"; exit 1; }
check_notes reload
echo "ardour-session-check: passed"
