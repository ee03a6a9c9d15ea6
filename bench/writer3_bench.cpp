// Dispatches generated objects one at a time through the third-version
// metafile writer, as the WPG import does (each object made, written and
// freed before the next), and reports objects per second. Run with 10,000
// and 100,000 objects: the two rates agree when the cost is linear in the
// number of objects.
//
//   build/release/bin/writer3_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "kvr/frame/filter_files.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/writer3/writer.h"
#include "shape_objects.h"

namespace {

using namespace kvr;
using shapes2::ShapeObject;

// The kinds the WPG import makes: lines, polylines, polygons, rectangles,
// ellipses, arcs, pies, chords and labels, turned by 3600 as it turns its
// arcs.
void MakeObject(ShapeObject& o, int64_t i) {
    kvr::bench::PlaceBenchObject(o, i);
    const int16_t x = o.box.x0, y = o.box.y0, x2 = o.box.x1, y2 = o.box.y1;
    switch (i % 9) {
        case 0:
            o.kind = KIND_LINE;
            o.startX = x;
            o.startY = y;
            o.endX = x2;
            o.endY = y2;
            break;
        case 1:
        case 2:
            o.kind = i % 9 == 1 ? KIND_POLYLINE : KIND_POLYGON;
            o.points = {{x, y}, {x2, y}, {static_cast<int16_t>(x + 150), y2}, {x, y}};
            break;
        case 3: kvr::bench::MakeBenchBoxShape(o, KIND_RECTANGLE, 0); break;
        case 4: kvr::bench::MakeBenchBoxShape(o, KIND_ELLIPSE, i % 2 ? 0 : 3150); break;
        case 5: kvr::bench::MakeBenchLabel(o, i); break;
        default:
            o.kind = i % 9 == 6 ? KIND_ARC : i % 9 == 7 ? KIND_PIE : KIND_CHORD;
            o.arcRect = o.box;
            o.startX = x2;
            o.startY = static_cast<int16_t>(y + 150);
            o.endX = static_cast<int16_t>(x + 200);
            o.endY = y;
            o.rotation = 3600;
            break;
    }
}

void BM_DispatchObjects(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kvr-writer3-bench-" + std::to_string(n) + ".wmf")).string();
    for (auto _ : state) {
        FilterStatus status = OpenFilterOutput(path.c_str());
        if (status == STATUS_OK) {
            writer3::BeginConversion(gOutputStream, nullptr);
            writer3::gSourceOrientation = 1;
            writer3::gScaleObjects = true;
            writer3::gDrawingBounds = {0, 0, 19400, 19300};
            status = writer3::WriteMetafileProlog(true, 0);
        }
        for (int64_t i = 0; i < n && status == STATUS_OK; ++i) {
            ShapeObject object;
            MakeObject(object, i);
            status = writer3::DispatchShapeObject(object);
        }
        if (status == STATUS_OK) status = writer3::FinishMetafile(true);
        if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
        if (status != STATUS_OK) state.SkipWithError("the third-version writer failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::remove(path.c_str());
}

BENCHMARK(BM_DispatchObjects)->Arg(10000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
