// Throughput of the OS/2 metafile export (KVROMET's two stages): generated
// metafiles of 25,000, 50,000 and 100,000 records read into the float model
// and written as an OS/2 metafile. Records per second stay level when the
// cost is linear. Beside them, wmf2svg reading the largest metafile.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kvr/met_export/met_writer.h"
#include "kvr/shapes2/draw_model_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"
#include "wmf2svg_yardstick.h"

namespace {

void BM_MetExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.met");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    for (auto _ : state) {
        std::unique_ptr<kvr::DrawModel> model;
        FilterStatus status = kvr::shapes2::LoadMetafileIntoDrawModel(input.c_str(), model, nullptr);
        if (status == STATUS_OK) status = kvr::met_export::SaveMet(output.c_str(), model.release(), nullptr);
        if (status != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_MetExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wmf2svgReads)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
