// Writes a generated import drawing model as a Windows metafile and reports
// objects per second. Run with 10,000 and 100,000 objects: the two rates
// agree when the cost is linear in the number of objects.
//
//   build/release/bin/drawmodel_write_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/writer.h"

namespace {

using namespace kvr;

// A page of n objects: lines, axis-aligned and rotated rectangles, polygons,
// ellipses, Béziers, and every tenth a Composite of three members; pens and
// fills change now and then so that the slot and cache paths are taken.
std::unique_ptr<DrawModel> MakeModel(int64_t n) {
    auto model = std::make_unique<DrawModel>();
    DrawPage& page = model->pages.emplace_back();
    page.left = 0;
    page.top = 20000;
    page.right = 20000;
    page.bottom = 0;
    std::unique_ptr<DrawObject>* head = &page.firstObject;
    DrawObject* tail = nullptr;
    auto shape = [](int64_t i) {
        const float x = static_cast<float>((i * 37) % 19000);
        const float y = static_cast<float>((i * 91) % 19000);
        auto o = std::make_unique<DrawObject>();
        o->penColor = static_cast<uint32_t>((i / 7) % 5) * 0x00331100u;
        o->penWidth = static_cast<uint16_t>(1 + (i / 11) % 3);
        o->fillStyle = (i / 13) % 2 ? FILL_SOLID : FILL_HATCHED + 2;
        o->fillColor = static_cast<uint32_t>((i / 17) % 4) * 0x00003355u;
        switch (i % 6) {
            case 0:
                o->kind = KIND_LINE;
                o->startX = x;
                o->startY = y;
                o->endX = x + 300;
                o->endY = y + 200;
                break;
            case 1:
            case 2:
                o->kind = KIND_RECTANGLE;
                o->corners = {x, y, x + 400, y + 250};
                o->rotation = i % 2 ? 0 : 150;
                break;
            case 3:
                o->kind = KIND_POLYGON;
                o->points = {{x, y}, {x + 100, y}, {x + 150, y + 80}, {x + 50, y + 120}, {x, y + 60}};
                break;
            case 4:
                o->kind = KIND_ELLIPSE;
                o->corners = {x, y, x + 300, y + 200};
                o->rotation = i % 3 ? 0 : 300;
                break;
            default:
                o->kind = KIND_OPEN_BEZIER;
                o->points = {{x, y}, {x + 100, y + 300}, {x + 300, y + 300}, {x + 400, y}};
                break;
        }
        return o;
    };
    for (int64_t i = 0; i < n; ++i) {
        std::unique_ptr<DrawObject> object;
        if (i % 10 == 9) {
            object = std::make_unique<DrawObject>(KIND_COMPOSITE);
            object->originX = 100;
            object->originY = 100;
            object->firstChild = shape(i);
            object->firstChild->next = shape(i + 1);
            object->firstChild->next->next = shape(i + 2);
        } else {
            object = shape(i);
        }
        tail = AppendObject(*head, tail, std::move(object));
    }
    page.objectCount = CountObjects(page.firstObject.get());
    return model;
}

void BM_WriteMetafile(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kvr-drawmodel-bench-" + std::to_string(n) + ".wmf")).string();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DrawModel> model = MakeModel(n);
        state.ResumeTiming();
        FilterStatus status = WriteMetafile(path.c_str(), model.get(), nullptr);
        if (status != STATUS_OK) state.SkipWithError("WriteMetafile failed");
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::remove(path.c_str());
}

BENCHMARK(BM_WriteMetafile)->Arg(10000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
