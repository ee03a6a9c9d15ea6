// Throughput of the WPG import (KVRIWPV's whole conversion: recognition,
// the record walk, record conversion and the third-version writer):
// generated drawings of 10,000 and 100,000 records. Records per second stay
// level when the cost is linear in the input; the record buffer and the one
// object alive at a time keep memory flat.
//
//   build/release/bin/wpg_import_bench
//   build/release/bin/wpg_import_bench --write-drawings DIR   (the same files, for wpg2svg)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bench_inputs.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wpg_builder.h"
#include "kvr/wpg_import/wpg_loader.h"

namespace {

using kvr::testing::WpgBuilder;

using kvr::bench::GenerateWpgDrawing;

void BM_ConvertDrawing(benchmark::State& state) {
    const kvr::testing::ScratchDir scratch;
    const std::string input = scratch.File("drawing.wpg"), output = scratch.File("drawing.wmf");
    const std::vector<uint8_t> drawing = GenerateWpgDrawing(state.range(0));
    kvr::testing::WriteFileBytes(input, drawing);
    for (auto _ : state) {
        FilterOptions options{};
        if (kvr::wpg::LoadWpv(input.c_str(), output.c_str(), &options) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(drawing.size()));
    state.counters["wpg_bytes"] = static_cast<double>(drawing.size());
}
BENCHMARK(BM_ConvertDrawing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --write-drawings DIR writes the benchmark's drawings for timing other
    // programs (wpg2svg) on the same input.
    if (argc == 3 && std::strcmp(argv[1], "--write-drawings") == 0) {
        for (int64_t n : {int64_t{10000}, int64_t{100000}})
            kvr::testing::WriteFileBytes(std::string(argv[2]) + "/drawing_" + std::to_string(n) + ".wpg",
                                         GenerateWpgDrawing(n));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
