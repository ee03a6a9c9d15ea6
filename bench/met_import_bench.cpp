// Throughput of the OS/2 metafile import (KVRIMET's two stages): generated
// metafiles of about 10,000 and 100,000 drawing orders loaded into the
// import drawing model and written as a Windows metafile. Orders per second
// stay level when the cost is linear in the input.
//
//   build/release/bin/met_import_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/frame/driver.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/met_builder.h"
#include "met_loader.h"

namespace {

using kvr::testing::GocaOrders;
using kvr::testing::MetBuilder;

// A graphics data field is limited to 65535 bytes: orders go out in fields
// of about this size, each ending after a whole group of orders so that no
// order or area is split between two fields.
constexpr size_t kFieldBytes = 30000;

// The conversion as KVRIMPORTFILTER runs it, without the export guard: the
// static loader is linked, not the filter library.
constexpr kvr::ConversionStages<kvr::DrawModel> kStages = {kvr::LoadMetafile, kvr::WriteMetafile, kvr::FreeDrawModel,
                                                           false};

struct Picture {
    std::vector<uint8_t> bytes;
    int64_t orders = 0;
};

// About `target` orders: colour changes, polylines, outlined and filled
// boxes, full, three-point and partial arcs, filled areas bounded by a
// polyline, and every fiftieth group a character string. Coordinates stay
// within 2 bytes and within a 16-bit page.
Picture GenerateMetafile(int64_t target) {
    MetBuilder met;
    met.BeginDocument().BeginGraphicsObject().BeginObjectEnvironmentGroup().EndObjectEnvironmentGroup();
    met.GraphicsDataDescriptor(2);
    Picture picture;
    GocaOrders field;
    field.SetArcParams(1, 1, 0, 0);
    picture.orders = 1;
    for (int64_t i = 0; picture.orders < target; ++i) {
        const int32_t x = static_cast<int32_t>((i * 37) % 14000);
        const int32_t y = static_cast<int32_t>((i * 53) % 10000);
        switch (i % 8) {
            case 0:
                field.SetIndexedColor(static_cast<uint32_t>(1 + (i / 8) % 15));
                picture.orders += 1;
                break;
            case 1:
                field.Line({{x, y}, {x + 200, y + 50}, {x + 100, y + 300}, {x + 380, y + 390}});
                picture.orders += 1;
                break;
            case 2:
                field.Box(0x20, {x, y}, {x + 350, y + 300});
                picture.orders += 1;
                break;
            case 3:
                field.Box(0x60, {x, y}, {x + 300, y + 250}, 40, 40);
                picture.orders += 1;
                break;
            case 4:
                field.FullArc({x + 200, y + 200}, 150);
                picture.orders += 1;
                break;
            case 5:
                field.Arc({x, y}, {x + 150, y + 150}, {x + 300, y});
                field.PartialArc({x, y + 300}, {x + 200, y + 300}, 120, 30, 240);
                picture.orders += 2;
                break;
            case 6:
                field.BeginArea(0x40).Line({{x, y}, {x + 400, y}, {x + 200, y + 350}, {x, y}}).EndArea();
                picture.orders += 3;
                break;
            default:
                if (i % 400 == 7) {
                    field.CharString({x, y}, "KVR import");
                    picture.orders += 1;
                } else {
                    field.Line({{x, y + 400}, {x + 300, y + 400}});
                    picture.orders += 1;
                }
                break;
        }
        if (field.bytes().size() >= kFieldBytes) {
            met.GraphicsData(field);
            field = GocaOrders();
        }
    }
    if (!field.bytes().empty()) met.GraphicsData(field);
    met.EndGraphicsObject().EndDocument();
    picture.bytes = met.bytes();
    return picture;
}

void BM_MetImport(benchmark::State& state) {
    const Picture picture = GenerateMetafile(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.met");
    const std::string output = dir.File("out.wmf");
    kvr::testing::WriteFileBytes(input, picture.bytes);
    // A load that stopped early would look fast: count what it builds once,
    // outside the timed loop.
    kvr::DrawModel* model = nullptr;
    const FilterStatus loaded = kvr::LoadMetafile(input.c_str(), &model, nullptr);
    const uint32_t objects = model ? kvr::CountObjects(model->pages[0].firstObject.get()) : 0;
    kvr::FreeDrawModel(model);
    if (loaded != STATUS_OK || objects == 0) {
        state.SkipWithError("the load failed");
        return;
    }
    for (auto _ : state) {
        if (kvr::RunConversion(kStages, input.c_str(), output.c_str(), nullptr) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * picture.orders);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.bytes.size()));
    state.counters["orders"] = static_cast<double>(picture.orders);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["wmf_bytes"] = static_cast<double>(std::filesystem::file_size(output));
}
BENCHMARK(BM_MetImport)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
