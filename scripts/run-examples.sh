#!/usr/bin/env bash
# Builds the release configuration and runs the main job: lists the filters,
# then converts every drawing in examples/ into a Windows metafile and into
# the format of every built export, in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build
cmake --preset release
cmake --build --preset release
kvrconv=build/release/bin/kvrconv
"$kvrconv" --list
mkdir -p out
shopt -s nullglob
for input in examples/*.*; do
  name=$(basename "$input")
  for extension in wmf dxf pct eps sdw drw met wpg; do
    output="out/${name%.*}.$extension"
    "$kvrconv" --quiet "$input" "$output"
    echo "converted $input -> $output"
  done
done
