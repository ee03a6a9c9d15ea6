// The timed loop of the import benchmarks that build the import drawing
// model: a generated input converted as the filter's import entry runs it,
// without the export guard (the static loader is linked, not the filter
// library).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/frame/driver.h"
#include "kvr/testing/fixtures.h"

namespace kvr::bench {

using DrawModelLoad = FilterStatus (*)(const char* input, DrawModel** model, FilterOptions* options);

// Converts bytes (written to a file of extension) in the benchmark's loop,
// reporting orders, bytes and the objects and metafile bytes made.
inline void RunImportConversions(benchmark::State& state, DrawModelLoad load, const std::vector<uint8_t>& bytes,
                                 const std::string& extension, int64_t orders) {
    const ConversionStages<DrawModel> stages = {load, WriteMetafile, FreeDrawModel, false};
    testing::ScratchDir dir;
    const std::string input = dir.File("in" + extension);
    const std::string output = dir.File("out.wmf");
    testing::WriteFileBytes(input, bytes);
    // A load that stopped early would look fast: count what it builds once,
    // outside the timed loop.
    DrawModel* model = nullptr;
    const FilterStatus loaded = load(input.c_str(), &model, nullptr);
    const uint32_t objects = model ? CountObjects(model->pages[0].firstObject.get()) : 0;
    FreeDrawModel(model);
    if (loaded != STATUS_OK || objects == 0) {
        state.SkipWithError("the load failed");
        return;
    }
    for (auto _ : state) {
        if (RunConversion(stages, input.c_str(), output.c_str(), nullptr) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * orders);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["orders"] = static_cast<double>(orders);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["wmf_bytes"] = static_cast<double>(std::filesystem::file_size(output));
}

}  // namespace kvr::bench
