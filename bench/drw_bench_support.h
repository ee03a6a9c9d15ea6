// What the DRW benchmarks share: the generated drawings (groups of shapes,
// polygons of 2,000 points and 8-bit bitmaps of 200 x 100 pixels in bands
// of 40 rows, repeated until the drawing holds about the bytes asked for)
// and the figures each run reports.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "kvr/testing/drw_builder.h"

namespace kvr::bench {

// Bytes per second, the input's size and the process's peak memory.
inline void ReportDrwRun(benchmark::State& state, size_t inputBytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["input_MB"] = static_cast<double>(inputBytes) / 1e6;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace kvr::bench
