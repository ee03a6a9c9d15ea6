// Throughput of the HP-GL import (KVRIHGL's whole conversion: recognition,
// command reader and the second-version writer): generated plot files of
// about 1 MB and 10 MB. Bytes per second stay level when the cost is linear
// in the input.
//
//   build/release/bin/hpgl_import_bench
//   build/release/bin/hpgl_import_bench --write-plots DIR   (the same files, for other programs)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_inputs.h"
#include "kvr/hpgl_import/hpgl_loader.h"
#include "kvr/testing/fixtures.h"

namespace {

using kvr::bench::GeneratePlot;

void BM_ConvertPlot(benchmark::State& state) {
    const kvr::testing::ScratchDir scratch;
    const std::string input = scratch.File("plot.plt"), output = scratch.File("plot.wmf");
    const std::string plot = GeneratePlot(static_cast<size_t>(state.range(0)));
    kvr::testing::WriteFileText(input, plot);
    for (auto _ : state) {
        FilterOptions options{};
        if (kvr::hpgl::LoadHpgl(input.c_str(), output.c_str(), &options) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plot.size()));
    state.counters["plot_bytes"] = static_cast<double>(plot.size());
}
BENCHMARK(BM_ConvertPlot)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --write-plots DIR writes the benchmark's plot files for timing other
    // programs (hp2xx) on the same input.
    if (argc == 3 && std::strcmp(argv[1], "--write-plots") == 0) {
        for (size_t size : {size_t{1} << 20, size_t{10} << 20})
            kvr::testing::WriteFileText(std::string(argv[2]) + "/plot_" + std::to_string(size >> 20) + "mb.plt",
                                        GeneratePlot(size));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
