// What the DRW benchmarks share: the generated drawings (groups of shapes,
// polygons of 2,000 points and 8-bit bitmaps of 200 x 100 pixels in bands
// of 40 rows, repeated until the drawing holds about the bytes asked for)
// and the figures each run reports.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "kvr/testing/drw_builder.h"

namespace kvr::bench {

using kvr::drw::DrwKind;
using kvr::drw::DrwPoint;

inline std::vector<uint8_t> GeneratedDrawing(size_t bytes) {
    kvr::testing::DrwBuilder drawing;
    drawing.Header();
    uint32_t seed = 1;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int block = 0; drawing.bytes().size() < bytes; ++block) {
        const int16_t x = static_cast<int16_t>(block % 50 * 200), y = static_cast<int16_t>(block / 50 % 50 * 200);
        drawing.Group(DrwKind::Composite, 3, {x, y, static_cast<int16_t>(x + 150), static_cast<int16_t>(y + 150)})
            .Rectangle({x, y, static_cast<int16_t>(x + 50), static_cast<int16_t>(y + 50)}, 0xFF)
            .Ellipse({x, y, static_cast<int16_t>(x + 100), static_cast<int16_t>(y + 80)}, 0xFF00)
            .Line({x, y}, {static_cast<int16_t>(x + 150), static_cast<int16_t>(y + 150)});
        std::vector<DrwPoint> points(2000);
        for (DrwPoint& p : points) p = {static_cast<int16_t>(next() >> 20), static_cast<int16_t>(next() >> 20)};
        drawing.Poly(DrwKind::OpenPolygon, points);
        kvr::testing::DrwBitmapSpec bitmap;
        bitmap.box = {x, y, static_cast<int16_t>(x + 200), static_cast<int16_t>(y + 100)};
        bitmap.width = 200;
        bitmap.height = 100;
        bitmap.rowsPerBand = 40;
        bitmap.rows.resize(100, std::vector<uint8_t>(200));
        for (auto& row : bitmap.rows)
            for (uint8_t& b : row) b = static_cast<uint8_t>(next() >> 24);
        drawing.Bitmap(bitmap);
    }
    return drawing.End().bytes();
}

// Bytes per second, the input's size and the process's peak memory.
inline void ReportDrwRun(benchmark::State& state, size_t inputBytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["input_MB"] = static_cast<double>(inputBytes) / 1e6;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace kvr::bench
