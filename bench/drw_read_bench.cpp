// Throughput of the DRW format library's reader: generated drawings of
// about 2.5, 5 and 10 MB (groups of shapes, polygons of 2,000 points, 8-bit
// bitmaps of 200 x 100 pixels in bands of 40 rows) read into the symbol tree,
// bitmaps spooled to temporary files, then released; the argument is the
// size in kB. Bytes per second stay level when the cost is linear;
// peak_rss_MiB is the process's high-water mark, the input it holds
// included.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvr/drw/reader.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/drw_builder.h"
#include "kvr/testing/fixtures.h"

namespace {

using kvr::drw::DrwKind;
using kvr::drw::DrwPoint;

std::vector<uint8_t> GeneratedDrawing(size_t bytes) {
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

void BM_DrwRead(benchmark::State& state) {
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.drw");
    const std::vector<uint8_t> bytes = GeneratedDrawing(static_cast<size_t>(state.range(0)) * 1000);
    kvr::testing::WriteFileBytes(input, bytes);
    FilterOptions options{};
    std::strncpy(options.auxPath, dir.path().c_str(), sizeof options.auxPath - 1);
    for (auto _ : state) {
        kvr::PagedFile* stream = kvr::OpenPagedFile(input.c_str(), "rb");
        kvr::drw::DrwDrawing drawing;
        const FilterStatus status = kvr::drw::ReadDrwRecords(stream, &options, drawing);
        drawing.Release();
        kvr::ClosePagedFile(stream);
        if (status != STATUS_OK) {
            state.SkipWithError("the read failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["input_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_DrwRead)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
