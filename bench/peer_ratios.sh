#!/bin/sh
# Our filters against the program a user would otherwise run on the same
# file, side by side in one run, start-up included: the WMF -> DXF export
# against libwmf's wmf2svg, the HP-GL import against hp2xx (to SVG), the EPS
# import against Ghostscript to its null device. Inputs: the filters' test
# fixtures and a generated 10 MiB file (bench/bench_inputs.h). Run from the repository after
# `cmake --preset bench && cmake --build --preset bench`:
#
#   bench/peer_ratios.sh [BUILD_DIR] [RUNS]
#
# Each file is converted RUNS times (5 when left out) by each program in
# turn; a file's ratio is our median time over the peer's. One line a file,
# then the minimum, median and maximum of the ratios of each pair.
set -eu
build=${1:-build/bench}
runs=${2:-5}
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-peers.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

now() { date +%s%N; }

# Median of the numbers on stdin.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Nanoseconds of one run of the command, its output thrown away.
timed() {
    start=$(now)
    "$@" >/dev/null 2>&1 || true
    echo $(($(now) - start))
}

# pair file: runs ours and the peer on a copy of file in turns.
compare() {
    pair=$1 file=$2
    name=$(basename "$file")
    cp "$file" "$work/$name"
    : > "$work/ours" && : > "$work/peer"
    i=0
    while [ "$i" -lt "$runs" ]; do
        i=$((i + 1))
        case $pair in
            wmf-dxf)
                timed "$bin/kvrconv" --quiet "$work/$name" "$work/out.dxf" >> "$work/ours"
                timed wmf2svg -o "$work/out.svg" "$work/$name" >> "$work/peer" ;;
            hpgl)
                timed "$bin/kvrconv" --quiet "$work/$name" "$work/out.wmf" >> "$work/ours"
                timed hp2xx -q -m svg -f "$work/out.svg" "$work/$name" >> "$work/peer" ;;
            eps)
                timed "$bin/kvrconv" --quiet "$work/$name" "$work/out.wmf" >> "$work/ours"
                timed gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$work/$name" >> "$work/peer" ;;
        esac
        rm -f "$work/out.dxf" "$work/out.svg" "$work/out.wmf"
    done
    rm -f "$work/$name"
    ours=$(median < "$work/ours") peer=$(median < "$work/peer")
    ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.3f", a / b }')
    echo "$ratio" >> "$work/ratios.$pair"
    awk -v p="$pair" -v n="$name" -v a="$ours" -v b="$peer" -v r="$ratio" \
        'BEGIN { printf "| %-8s | %-28s | %9.1f | %9.1f | %6s |\n", p, n, a / 1e6, b / 1e6, r }'
}

summary() {
    sort -n "$work/ratios.$1" | awk -v p="$1" '{ v[NR] = $1 } END {
        m = (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)
        printf "| %-8s | ratio min / median / max over %d files | %.3f / %.3f / %.3f |\n", p, NR, v[1], m, v[NR] }'
}

"$bin/make_bench_input" wmf mixed 10 "$work/generated_10mb.wmf"
# hp2xx takes minutes on a mixed plot of a few MiB (its fills and labels),
# so the plot is of pen-down points.
"$bin/make_bench_input" hpgl small 10 "$work/generated_10mb.plt"
"$bin/make_bench_input" eps mixed 10 "$work/generated_10mb.eps"
mkdir "$work/in"
mv "$work"/generated_10mb.* "$work/in/"

printf '| %-8s | %-28s | %9s | %9s | %6s |\n' pair file "ours ms" "peer ms" ratio
printf '|%s|%s|%s|%s|%s|\n' ---------- ------------------------------ ----------- ----------- --------
for f in filters/dxf_export/tests/testdata/*.wmf "$work/in/generated_10mb.wmf"; do compare wmf-dxf "$f"; done
for f in filters/hpgl_import/tests/testdata/*.plt filters/hpgl_import/tests/testdata/*.hgl \
         filters/hpgl_import/tests/testdata/*.hpgl "$work/in/generated_10mb.plt"; do
    [ -f "$f" ] && compare hpgl "$f"
done
for f in filters/eps_import/tests/testdata/*.eps "$work/in/generated_10mb.eps"; do compare eps "$f"; done
echo
for pair in wmf-dxf hpgl eps; do summary "$pair"; done
