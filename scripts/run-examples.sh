#!/usr/bin/env bash
# Builds the release configuration and runs the main job: lists the filters,
# then converts every drawing in examples/ into a Windows metafile and into
# the format of every built export. Each output is named by its whole input
# name and the format (out/sample.met.dxf), so drawings that share a stem
# keep their own files; the last line counts the conversions and the files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build
cmake --preset release
cmake --build --preset release
kvrconv=build/release/bin/kvrconv
"$kvrconv" --list
# The metafile, then the extension of each export.
extensions=(wmf dxf pct eps sdw drw met wpg hgl)
mkdir -p out
shopt -s nullglob
declare -A written=()
conversions=0
files=0
for input in examples/*.*; do
  name=$(basename "$input")
  for extension in "${extensions[@]}"; do
    output="out/$name.$extension"
    if [[ -n "${written[$output]:-}" ]]; then
      echo "$output: written twice, by ${written[$output]} and $input" >&2
      exit 1
    fi
    # A file of an earlier run must not pass for this run's.
    rm -f "$output"
    "$kvrconv" --quiet "$input" "$output"
    written[$output]=$input
    conversions=$((conversions + 1))
    if [[ ! -s "$output" ]]; then
      echo "$input -> $output: kvrconv succeeded but wrote no file" >&2
      exit 1
    fi
    files=$((files + 1))
    echo "converted $input -> $output"
  done
done
echo "main job: ${#extensions[@]} formats of each drawing in examples/: $conversions conversions, $files files written in out/"
