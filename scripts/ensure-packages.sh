#!/usr/bin/env bash
# Installs the Debian packages a fresh machine lacks for the given groups:
#   build  the compiler, CMake, GoogleTest and Google Benchmark
#   peer   the real readers the tests check our output with
#   fuzz   clang, its fuzzer runtime and the symbolizer for the fuzz targets
# Packages already installed are left alone; apt-get runs only when needed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
wanted=()
for group in "$@"; do
  while read -r package; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    wanted+=("$package")
  done < "$here/packages-$group.txt"
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
