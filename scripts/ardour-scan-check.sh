#!/usr/bin/env bash
# Scans the plug-in library with Ardour 7's VST scanner in a private cache folder and checks
# that Ardour reads it as an instrument with MIDI in and out.
#   scripts/ardour-scan-check.sh PLUGIN.so WORK_FOLDER
# The scanner's exit code is 0 even when it fails: its output and cache file decide.
set -euo pipefail
plugin=$(realpath "$1")
work=$2
scanner=/usr/lib/ardour7/ardour-vst-scanner
[ -x "$scanner" ] || { echo "ardour-scan-check: $scanner is missing (scripts/setup.sh installs ardour)"; exit 1; }

rm -rf "$work" && mkdir -p "$work/cache"
output=$(XDG_CACHE_HOME="$work/cache" LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 "$scanner" -f -v "$plugin" 2>&1) || true
echo "$output"
grep -q "Found Plugin: .* Gantrix" <<<"$output" || { echo "ardour-scan-check: no \"Found Plugin\" for Gantrix"; exit 1; }

shopt -s nullglob
caches=("$work"/cache/ardour7/vst/*.v2i)
[ "${#caches[@]}" -eq 1 ] || { echo "ardour-scan-check: expected one .v2i file, found ${#caches[@]}"; exit 1; }
info=$(grep "<VST2Info" "${caches[0]}") || { echo "ardour-scan-check: no VST2Info in ${caches[0]}"; exit 1; }
# id 1836468056 is 'mvGX'.
for expected in 'id="1836468056"' 'name="Gantrix"' 'creator="Moorvale Dodov"' 'category="Instrument"' \
  'n_inputs="2"' 'n_outputs="2"' 'n_midi_inputs="1"' 'n_midi_outputs="1"' 'is_instrument="1"' \
  'can_process_replace="1"' 'has_editor="1"'; do
  grep -qF "$expected" <<<"$info" || { echo "ardour-scan-check: $expected missing in: $info"; exit 1; }
done
echo "ardour-scan-check: passed"
