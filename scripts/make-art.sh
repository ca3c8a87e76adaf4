#!/usr/bin/env bash
# Draws the editor's pictures again: builds the generator (tools/art) and writes the 21
# images to resources/img/, their renditions for the larger editor scales to
# resources/img/2x/ and resources/img/3x/, and the program's icon in its seven sizes to
# resources/icon/.
# Give --preview FILE to also write a picture of the whole editor with controls on it (add
# --plugin for the plug-in's extra controls), to look at the result.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build/art
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGANTRIX_BUILD_TESTS=OFF \
  -DGANTRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$folder" --target gx_art -j 4
mkdir -p resources/img resources/icon
"$folder/tools/art/gx_art" resources/img --icons resources/icon "$@"
echo "make-art: pictures written to resources/img and resources/icon"
