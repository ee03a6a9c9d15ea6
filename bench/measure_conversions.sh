#!/bin/sh
# Peak memory and time of whole conversions through kvrconv (start-up
# included), for every filter: the seven imports each from a generated input
# of its own format, the eight exports each from a generated Windows
# metafile. Every input comes in two kinds (see bench/bench_inputs.h): small,
# the format's smallest drawing record again and again, and mixed, the
# records real drawings hold. Run from the repository after
# `cmake --preset bench && cmake --build --preset bench`:
#
#   bench/measure_conversions.sh [BUILD_DIR] [MEBIBYTES...]
#
# One line a conversion: its time (the faster of two runs at 10 MiB and
# less, one run above), peak RSS, and kvrconv's exit status, which is not 0
# where the output passes what the format can address (a DXF is about 90
# times the size of a metafile of small records: past 4 GiB a stream ends
# the conversion with status 13) or a limit of the filter stops it.
set -eu
build=${1:-build/bench}
shift 2>/dev/null || true
sizes=${*:-10 100}
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# label input output size
measure() {
    runs=1
    [ "$4" -le 10 ] && runs=2
    best="" peak=0 code=0
    run=0
    while [ "$run" -lt "$runs" ]; do
        run=$((run + 1))
        code=0
        /usr/bin/time -f "%e %M" -o "$work/time" "$bin/kvrconv" --quiet "$2" "$3" 2>/dev/null || code=$?
        # /usr/bin/time puts a line on a failed command's status first.
        read -r seconds kilobytes <<EOT
$(tail -n 1 "$work/time")
EOT
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
        [ "$kilobytes" -gt "$peak" ] && peak=$kilobytes
        rm -f "$3"
    done
    # kvrconv's status as /usr/bin/time saw it
    status=$(sed -n 's/^Command exited with non-zero status \([0-9]*\)$/\1/p' "$work/time")
    bytes=$(wc -c < "$2")
    awk -v l="$1" -v s="$best" -v k="$peak" -v b="$bytes" -v st="${status:-0}" \
        'BEGIN { printf "| %-22s | %7.1f | %7.2f | %7.1f | %8.1f | %6s |\n", l, b / 1048576, s, (s > 0 ? b / 1048576 / s : 0), k / 1024, st }'
}

printf '| %-22s | %7s | %7s | %7s | %8s | %6s |\n' conversion "in MiB" seconds "MiB/s" "RSS MiB" status
printf '|%s|%s|%s|%s|%s|%s|\n' ------------------------ --------- --------- --------- ---------- --------
for size in $sizes; do
    for kind in small mixed; do
        for format in met pif eps pict wpg drw hpgl; do
            case $format in
                hpgl) extension=plt ;;
                pict) extension=pct ;;
                *) extension=$format ;;
            esac
            "$bin/make_bench_input" "$format" "$kind" "$size" "$work/in.$extension"
            measure "$format $kind -> wmf" "$work/in.$extension" "$work/out.wmf" "$size"
            rm -f "$work/in.$extension"
        done
        "$bin/make_bench_input" wmf "$kind" "$size" "$work/in.wmf"
        for extension in dxf sdw drw met pct wpg plt eps; do
            measure "wmf $kind -> $extension" "$work/in.wmf" "$work/out.$extension" "$size"
        done
        rm -f "$work/in.wmf"
    done
done
