#!/usr/bin/env bash
# Builds and runs the benchmarks (a release build; figures are per core of this machine).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build/release
for program in build/release/bench/gx_bench_*; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
