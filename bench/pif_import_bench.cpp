// Throughput of the PIF import (KVRIPIF's two stages): generated PIF
// streams of about 10,000 and 100,000 drawing orders, in segments, loaded
// into the import drawing model and written as a Windows metafile. Orders
// per second stay level when the cost is linear in the input.
//
//   build/release/bin/pif_import_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_inputs.h"
#include "import_conversion.h"
#include "kvr/pif_import/pif_loader.h"
#include "kvr/testing/pif_builder.h"

namespace {

using kvr::testing::GocaOrders;

using kvr::bench::GeneratePif;

void BM_PifImport(benchmark::State& state) {
    kvr::bench::RunImportConversions(state, kvr::pif::LoadPifModel, GeneratePif(state.range(0)), ".pif",
                                     state.range(0));
}
BENCHMARK(BM_PifImport)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

// One area of many figures (a Line order each), as a map's outline makes:
// the writer gathers every figure into one PolyPolygon, whose size has a
// limit (STATUS_LIMIT past it).
std::vector<uint8_t> GenerateAreaOfFigures(int64_t figures) {
    GocaOrders orders = kvr::testing::PifOrders();
    orders.BeginArea(0x40);
    for (int64_t i = 0; i < figures; ++i) {
        const int32_t x = static_cast<int32_t>(i * 37 % 2000), y = static_cast<int32_t>(i * 91 % 2000);
        orders.Line({{x, y}, {x + 20, y}, {x + 10, y + 20}, {x, y}});
    }
    orders.EndArea();
    return kvr::testing::PifBuilder().Orders(orders).EndOfFile().bytes();
}

void BM_PifAreaOfFigures(benchmark::State& state) {
    kvr::bench::RunImportConversions(state, kvr::pif::LoadPifModel, GenerateAreaOfFigures(state.range(0)), ".pif",
                                     state.range(0) + 2);
}
BENCHMARK(BM_PifAreaOfFigures)->Arg(1000)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
