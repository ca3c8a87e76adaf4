#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh <build folder> [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j "$jobs"
