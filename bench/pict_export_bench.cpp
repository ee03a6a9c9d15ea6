// Throughput of the PICT export (KVROPICT's conversion): generated
// metafiles of 25,000, 50,000 and 100,000 records read into a shape list and
// written as PICT. Records per second stay level when the cost is linear.
// Beside them, libwmf's wmf2svg reading the largest metafile, the yardstick
// of what reading such a file costs another program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kvr/pict_export/pict_writer.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"
#include "wmf2svg_reads.h"

namespace {

void BM_PictExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.pct");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    for (auto _ : state) {
        if (kvr::pict_export::SavePict(input.c_str(), output.c_str(), nullptr) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_PictExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// wmf2svg on the same metafile; the export's time over this one is its
// ratio to another reader of the file.
BENCHMARK(BM_Wmf2svgReads)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
