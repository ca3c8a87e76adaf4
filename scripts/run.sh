#!/usr/bin/env bash
# Sets up this machine, builds Gantrix and starts the stand-alone program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build/release
exec build/release/app/gantrix "$@"
