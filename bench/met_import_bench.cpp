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
#include "met_loader.h"
#include "met_picture.h"

namespace {

// The conversion as KVRIMPORTFILTER runs it, without the export guard: the
// static loader is linked, not the filter library.
constexpr kvr::ConversionStages<kvr::DrawModel> kStages = {kvr::LoadMetafile, kvr::WriteMetafile, kvr::FreeDrawModel,
                                                           false};

void BM_MetImport(benchmark::State& state) {
    const kvr::bench::Picture picture = kvr::bench::GenerateMetafile(state.range(0));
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
