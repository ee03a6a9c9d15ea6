// Reads a generated Windows metafile into a shape list with the
// second-version reader and reports records per second. Run with 10,000,
// 100,000 and 1,000,000 records: the rates agree when the cost is linear in
// the input (10,000 records stay in the caches and read faster).
//
//   build/release/bin/shape_reader_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kvr/metafile/record_functions.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"

namespace {

using namespace kvr;

// n records after a window: pens and brushes made, selected and deleted,
// rectangles, ellipses, polygons, lines, texts, clips in saved states, and
// every hundredth an 8-bit bitmap in memory.
std::vector<uint8_t> MakeMetafile(int64_t n) {
    testing::WmfBuilder builder;
    builder.Record(META_SET_WINDOW_ORG, {0, 0}).Record(META_SET_WINDOW_EXT, {20000, 20000});
    const std::vector<uint16_t> bitmap =
        testing::WithDib({0x20, 0xCC, 0, 8, 8, 0, 0, 8, 8, 100, 100}, testing::PackedDib(8, 8, 8));
    for (int64_t i = 0; i < n;) {
        const int x = static_cast<int>((i * 37) % 19000);
        const int y = static_cast<int>((i * 91) % 19000);
        switch (i % 10) {
            case 0: builder.Record(META_CREATE_PEN_INDIRECT, {0, 1 + static_cast<int>(i % 3), 0, x & 0xFF, 0}); break;
            case 1: builder.Record(META_SELECT_OBJECT, {0}); break;
            case 2: builder.Record(META_RECTANGLE, {y + 200, x + 300, y, x}); break;
            case 3: builder.Record(META_POLYGON, {4, x, y, x + 50, y, x + 50, y + 80, x, y + 30}); break;
            case 4: builder.Record(META_ELLIPSE, {y + 100, x + 100, y, x}); break;
            case 5:
                builder.Record(META_MOVE_TO, {y, x}).Record(META_LINE_TO, {y + 10, x + 40});
                ++i;
                break;
            case 6: builder.Record(META_TEXT_OUT, {4, 'a' | 'b' << 8, 'c' | 'd' << 8, y, x}); break;
            case 7:
                builder.Record(META_SAVE_DC, {}).Record(META_INTERSECT_CLIP_RECT, {y + 9, x + 9, y, x});
                ++i;
                break;
            case 8: builder.Record(META_RESTORE_DC, {-1}); break;
            default:
                if (i % 100 == 9) {
                    builder.Record(META_STRETCH_DIB, bitmap);
                } else {
                    builder.Record(META_DELETE_OBJECT, {0});
                }
                break;
        }
        ++i;
    }
    return builder.Finish();
}

void ReadShapes(benchmark::State& state) {
    testing::ScratchDir dir;
    const std::string path = dir.File("bench.wmf");
    testing::WriteFileBytes(path, MakeMetafile(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<shapes2::ShapeObject> first;
        FilterStatus status = shapes2::LoadShapeList(path.c_str(), first, nullptr);
        if (status != STATUS_OK) state.SkipWithError("load failed");
        shapes2::FreeModelObjects(first);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadShapes)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
