// Throughput of the PIF import (KVRIPIF's two stages): generated PIF
// streams of about 10,000 and 100,000 drawing orders, in segments, loaded
// into the import drawing model and written as a Windows metafile. Orders
// per second stay level when the cost is linear in the input.
//
//   build/release/bin/pif_import_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "import_conversion.h"
#include "kvr/testing/pif_builder.h"
#include "pif_loader.h"

namespace {

using kvr::testing::GocaOrders;

// Segments of at most this many body bytes (a body's length is 16 bits).
constexpr size_t kSegmentBytes = 60000;

// Lines, boxes, areas, arcs and strings in turn, over a 2000-unit square.
std::vector<uint8_t> GeneratePif(int64_t orders) {
    kvr::testing::PifBuilder stream;
    GocaOrders segment = kvr::testing::PifOrders();
    segment.SetArcParams(20, 20, 0, 0);
    for (int64_t i = 0; i < orders; ++i) {
        const int32_t x = static_cast<int32_t>(i * 37 % 2000), y = static_cast<int32_t>(i * 91 % 2000);
        switch (i % 8) {
            case 0: segment.SetColor(static_cast<uint8_t>(1 + i % 15)); break;
            case 1: segment.Line({{x, y}, {x + 30, y + 10}, {x + 10, y + 40}}); break;
            case 2: segment.Box(0x40, {x, y}, {x + 25, y + 15}, 4, 4); break;
            case 3: segment.BeginArea(0x40); break;
            case 4: segment.Line({{x, y}, {x + 20, y}, {x + 10, y + 20}, {x, y}}); break;
            case 5: segment.EndArea(); break;
            case 6: segment.FullArc({x, y}, 1); break;
            default: segment.CharString({x, y}, "\xC1\xC2\xC3\xC4"); break;
        }
        if (segment.bytes().size() > kSegmentBytes) {
            stream.Segment(segment);
            segment = kvr::testing::PifOrders();
        }
    }
    stream.Segment(segment).EndOfFile();
    return stream.bytes();
}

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
