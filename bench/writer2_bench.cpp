// Writes a generated integer shape list with the second-version metafile
// writer and reports objects per second. Run with 10,000 and 100,000
// objects: the two rates agree when the cost is linear in the number of
// objects.
//
//   build/release/bin/writer2_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/writer2/writer.h"
#include "shape_objects.h"

namespace {

using namespace kvr;
using shapes2::ShapeObject;

// n objects: lines, axis-aligned and rotated rectangles, polygons, ellipses,
// Béziers, labels, and every tenth a closed path of three members; pens and
// fills change now and then so that the slot and cache paths are taken.
std::unique_ptr<ShapeObject> MakeList(int64_t n) {
    shapes2::ShapeList list;
    auto fill = [](ShapeObject& o, int64_t i) {
        kvr::bench::PlaceBenchObject(o, i);
        const int16_t x = o.box.x0;
        const int16_t y = o.box.y0;
        switch (i % 7) {
            case 0:
                o.kind = KIND_LINE;
                o.startX = x;
                o.startY = y;
                o.endX = static_cast<int16_t>(x + 300);
                o.endY = static_cast<int16_t>(y + 200);
                break;
            case 1:
            case 2: kvr::bench::MakeBenchBoxShape(o, KIND_RECTANGLE, i % 2 ? 0 : 150); break;
            case 3:
                o.kind = KIND_POLYGON;
                o.points = {{x, y}, {static_cast<int16_t>(x + 100), y}, {static_cast<int16_t>(x + 150), y}};
                break;
            case 4: kvr::bench::MakeBenchBoxShape(o, KIND_ELLIPSE, i % 3 ? 0 : 300); break;
            case 5: kvr::bench::MakeBenchLabel(o, i); break;
            default:
                o.kind = KIND_OPEN_BEZIER;
                o.points = {{x, y},
                            {static_cast<int16_t>(x + 100), static_cast<int16_t>(y + 300)},
                            {static_cast<int16_t>(x + 300), static_cast<int16_t>(y + 300)},
                            {static_cast<int16_t>(x + 400), y}};
                break;
        }
    };
    for (int64_t i = 0; i < n; ++i) {
        ShapeObject& o = shapes2::AppendShapeObject(list);
        if (i % 10 != 9) {
            fill(o, i);
            continue;
        }
        o.kind = KIND_CLOSED_PATH;
        o.fillStyle = FILL_SOLID;
        std::unique_ptr<ShapeObject>* member = &o.firstChild;
        for (int k = 0; k < 3; ++k) {
            *member = std::make_unique<ShapeObject>();
            fill(**member, 3);  // polygons
            member = &(*member)->next;
        }
    }
    return std::move(list.first);
}

void BM_WriteShapeList(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kvr-writer2-bench-" + std::to_string(n) + ".wmf")).string();
    gOptions = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ShapeObject> list = MakeList(n);
        state.ResumeTiming();
        FilterStatus status = OpenFilterOutput(path.c_str());
        if (status == STATUS_OK) status = writer2::RunMetafileWriter(gOutputStream, list.get());
        if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
        if (status != STATUS_OK) state.SkipWithError("RunMetafileWriter failed");
        state.PauseTiming();
        shapes2::FreeModelObjects(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::remove(path.c_str());
}

BENCHMARK(BM_WriteShapeList)->Arg(10000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
