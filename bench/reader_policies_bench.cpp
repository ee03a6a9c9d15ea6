// Throughput of the exports' metafile readers: the second-version reader
// under each export's policy, and into the float model, reading generated
// metafiles of 25,000, 50,000 and 100,000 records. Records per second stay
// level when the cost is linear in the input. The yardstick of another
// reader of the same 100,000-record file is pict_export_bench's
// BM_Wmf2svgReads (libwmf's wmf2svg).
//
//   build/release/bin/reader_policies_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kvr/shapes2/draw_model_reader.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace {

using namespace kvr;

// Runs load over a generated metafile of range(0) records.
template <typename Load>
void ReadGenerated(benchmark::State& state, Load load) {
    const int records = static_cast<int>(state.range(0));
    testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    testing::WriteFileBytes(input, testing::GeneratedMetafile(records));
    for (auto _ : state) {
        if (load(input.c_str()) != STATUS_OK) {
            state.SkipWithError("the load failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}

void BM_ReadShapes(benchmark::State& state, const shapes2::ReaderPolicy* policy) {
    ReadGenerated(state, [policy](const char* input) {
        std::unique_ptr<shapes2::ShapeObject> first;
        FilterStatus status = shapes2::LoadShapeList(input, first, nullptr, *policy);
        shapes2::FreeModelObjects(first);
        return status;
    });
}
BENCHMARK_CAPTURE(BM_ReadShapes, pict, &shapes2::kSecondVersionPolicy)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadShapes, hpgl, &shapes2::kHpglReaderPolicy)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadShapes, eps, &shapes2::kEpsReaderPolicy)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ReadDrawModel(benchmark::State& state) {
    ReadGenerated(state, [](const char* input) {
        std::unique_ptr<DrawModel> model;
        return shapes2::LoadMetafileIntoDrawModel(input, model, nullptr);
    });
}
BENCHMARK(BM_ReadDrawModel)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
