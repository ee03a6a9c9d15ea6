// Throughput of the Ami Pro drawing export (KVROSDW's two stages) on
// generated metafiles of 5, 10 and 20 MiB: bytes per second stay level when
// the cost is linear. No program here reads or writes SDW, so the yardstick
// is our DXF export of the same inputs, run beside it: the ratio of the two
// times is the SDW export's cost in DXF exports.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/sdw_export/sdw_writer.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace {

// Converts a generated metafile of state.range(0) MiB with the save stage
// once per iteration.
void BM_Export(benchmark::State& state, kvr::ExportSaveProc save, const char* extension) {
    const uint64_t bytes = static_cast<uint64_t>(state.range(0)) << 20;
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File(std::string("out") + extension);
    const std::vector<uint8_t> metafile = kvr::testing::GeneratedMetafileOfSize(bytes);
    kvr::testing::WriteFileBytes(input, metafile);
    for (auto _ : state) {
        if (kvr::RunExportFilter(input.c_str(), output.c_str(), nullptr, save) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * metafile.size()));
}
BENCHMARK_CAPTURE(BM_Export, sdw, kvr::sdw::SaveSdw, ".sdw")->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, dxf, kvr::SaveDxf, ".dxf")->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
