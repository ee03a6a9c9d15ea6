#!/bin/sh
# Peak memory and throughput of whole conversions through kvrconv, on
# generated inputs of 10 and 100 MiB: an OS/2 metafile to a Windows metafile,
# and a Windows metafile to DXF and to an Ami Pro drawing. Run from the
# repository after `cmake --preset bench && cmake --build --preset bench`:
#
#   bench/measure_conversions.sh [BUILD_DIR] [MEBIBYTES...]
#
# A DXF is about 90 times the size of the generated metafile, so past about
# 45 MiB of input it passes the 4 GiB that a stream can address and the
# conversion ends with status 13.
set -eu
build=${1:-build/bench}
shift 2>/dev/null || true
sizes=${*:-10 100}
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# The fastest of three runs (the first pays for warming caches), with the
# largest peak memory.
measure() {  # label input output
    : > "$work/times"
    for run in 1 2 3; do
        /usr/bin/time -f "%e %M" -o "$work/time" "$bin/kvrconv" --quiet "$2" "$3" || true
        cat "$work/time" >> "$work/times"
    done
    seconds=$(sort -n "$work/times" | head -n 1 | cut -d' ' -f1)
    kilobytes=$(sort -n -k2 "$work/times" | tail -n 1 | cut -d' ' -f2)
    bytes=$(wc -c < "$2")
    awk -v l="$1" -v s="$seconds" -v k="$kilobytes" -v b="$bytes" \
        'BEGIN { printf "%-22s %8.1f MiB in %6.2f s  %6.1f MiB/s  max RSS %7.1f MiB\n", l, b / 1048576, s, b / 1048576 / s, k / 1024 }'
    rm -f "$3"
}

for size in $sizes; do
    "$bin/make_bench_input" met "$size" "$work/in.met"
    measure "MET -> WMF ($size MiB)" "$work/in.met" "$work/out.wmf"
    rm -f "$work/in.met"
    "$bin/make_bench_input" wmf "$size" "$work/in.wmf"
    measure "WMF -> DXF ($size MiB)" "$work/in.wmf" "$work/out.dxf"
    measure "WMF -> SDW ($size MiB)" "$work/in.wmf" "$work/out.sdw"
    rm -f "$work/in.wmf"
done
