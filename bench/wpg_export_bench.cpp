// Throughput of the WPG export (KVROWPV's conversion): generated metafiles
// of 25,000, 50,000 and 100,000 records read into a shape list and written
// as WPG. Records per second stay level when the cost is linear. Beside
// them, wmf2svg (libwmf) reading the largest metafile into SVG.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"
#include "kvr/wpg_export/wpg_save.h"
#include "wmf2svg_yardstick.h"

namespace {

void BM_WpgExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.wpg");
    const std::vector<uint8_t> metafile = kvr::testing::GeneratedMetafile(records);
    kvr::testing::WriteFileBytes(input, metafile);
    for (auto _ : state) {
        if (kvr::wpg_export::SaveWpv(input.c_str(), output.c_str(), nullptr) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(metafile.size()));
    state.SetLabel("records");
}
BENCHMARK(BM_WpgExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// wmf2svg on the same metafile; the export's time over this one is its
// ratio to another reader of the file.
BENCHMARK(BM_Wmf2svgReads)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
