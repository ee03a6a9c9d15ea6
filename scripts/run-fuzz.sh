#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ and runs each over its seeds for
# KVR_FUZZ_SECONDS seconds (60 by default). A crash, a leak, a sanitizer
# report, an input that takes over 5 s or an RSS over 2 GB fails the run; the
# input that did it is kept in build/fuzz/findings/TARGET/.
#
#   scripts/run-fuzz.sh [TARGET...]     (default: every target)
#
# Inputs that reach new code collect in build/fuzz/corpus/TARGET/, so a later
# run goes on from where the last one stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build fuzz
cmake --preset fuzz
cmake --build --preset fuzz

root=build/fuzz
seconds=${KVR_FUZZ_SECONDS:-60}

# Each target: its seed folder and its dictionary.
declare -A seeds=()
seeds[met_import_fuzzer]=met
seeds[hpgl_import_fuzzer]=hpgl
seeds[dxf_export_fuzzer]=wmf
seeds[pict_export_fuzzer]=wmf
seeds[eps_export_fuzzer]=wmf
seeds[sdw_export_fuzzer]=wmf
seeds[pif_import_fuzzer]=pif
seeds[wpg_import_fuzzer]=wpg
seeds[drw_fuzzer]=drw
seeds[drw_export_fuzzer]=wmf
seeds[wpg_export_fuzzer]=wmf
seeds[hpgl_export_fuzzer]=wmf
seeds[eps_import_fuzzer]=eps
seeds[pict_import_fuzzer]=pct
seeds[met_export_fuzzer]=wmf
seeds[drw_import_fuzzer]=drw
# The file extensions of a seed folder's files, where more than its name.
declare -A extensions=([hpgl]="hpgl hgl plt" [pct]="pct pict")
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && mapfile -t targets < <(printf '%s\n' "${!seeds[@]}" | sort)

# Seeds: the fixtures of the tree, the import's generated pictures and their
# conversions to metafiles.
rm -rf "$root/seeds"
for format in $(printf '%s\n' "${seeds[@]}" | sort -u); do
  mkdir -p "$root/seeds/$format"
  for extension in ${extensions[$format]:-$format}; do
    while IFS= read -r -d '' file; do
      cp "$file" "$root/seeds/$format/tree_$(echo "${file#./}" | tr / _)"
    done < <(find . \( -path ./build -o -path ./.git -o -path ./out \) -prune -o -type f -name "*.$extension" -print0)
  done
done
"$root/bin/kvr_fuzz_seeds" "$root/seeds/met" "$root/seeds/wmf"

# The targets make their private folders here; a target stopped by a finding
# leaves its folder behind.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# The targets run side by side, a few at a time (KVR_FUZZ_JOBS, 4 by
# default), each into its own log, shown when it ends.
jobs=${KVR_FUZZ_JOBS:-4}
logs="$root/logs"
rm -rf "$logs"
mkdir -p "$logs"
run_target() {
  local target=$1 format=${seeds[$1]:?"unknown fuzz target $1"}
  local corpus="$root/corpus/$target" findings="$root/findings/$target"
  mkdir -p "$corpus" "$findings"
  "$root/bin/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -dict="fuzz/dict/$format.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "$root/seeds/$format" >"$logs/$target.log" 2>&1
}
declare -A pids=()
for target in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  echo "== $target: $seconds s"
  run_target "$target" &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if ! wait "${pids[$target]}"; then
    failed+=("$target")
    echo "== $target failed:" >&2
    tail -n 60 "$logs/$target.log" >&2
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $root/findings/, logs in $logs/)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets clean (logs in $logs/)"
