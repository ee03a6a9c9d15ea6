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

#include "kvr/testing/fixtures.h"
#include "kvr/testing/wpg_builder.h"
#include "wpg_loader.h"

namespace {

using kvr::testing::WpgBuilder;

// n drawing and attribute records: lines, polylines, polygons, rectangles,
// ellipses, arcs, pies, texts and, between them, line and fill changes.
std::vector<uint8_t> GenerateDrawing(int64_t n) {
    WpgBuilder b(19400, 19300);
    b.ColorMap(0, {{0, 0, 0}, {255, 0, 0}, {0, 160, 0}, {0, 0, 255}});
    b.TextAttributes({60, 120, kvr::wpg::WPG_FONT_HELVETICA, 0, 0, 1, 0});
    for (int64_t i = 0; i < n; ++i) {
        const int16_t x = static_cast<int16_t>((i * 37) % 19000), y = static_cast<int16_t>((i * 91) % 19000);
        switch (i % 10) {
            case 0: b.LineAttributes(1, static_cast<uint8_t>(i / 10 % 4), static_cast<uint16_t>(1 + i % 30)); break;
            case 1: b.FillAttributes(static_cast<uint8_t>(i / 10 % 27), static_cast<uint8_t>(i / 10 % 4)); break;
            case 2: b.Line(x, y, static_cast<int16_t>(x + 300), static_cast<int16_t>(y + 200)); break;
            case 3: b.Polyline({{x, y}, {static_cast<int16_t>(x + 100), y}, {x, static_cast<int16_t>(y + 100)}}); break;
            case 4:
                b.Polygon({{x, y},
                           {static_cast<int16_t>(x + 200), y},
                           {static_cast<int16_t>(x + 100), static_cast<int16_t>(y + 150)}});
                break;
            case 5: b.Rectangle(x, y, 300, 200); break;
            case 6: b.Ellipse({x, y, 200, 150, 0, 0, 360, 0}); break;
            case 7: b.Ellipse({x, y, 200, 150, 0, 30, 120, static_cast<uint16_t>(i / 10 % 3)}); break;
            default: b.Text(x, y, "text " + std::to_string(i)); break;
        }
    }
    return b.End().Take();
}

void BM_ConvertDrawing(benchmark::State& state) {
    const kvr::testing::ScratchDir scratch;
    const std::string input = scratch.File("drawing.wpg"), output = scratch.File("drawing.wmf");
    const std::vector<uint8_t> drawing = GenerateDrawing(state.range(0));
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
                                         GenerateDrawing(n));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
