// Throughput of the Micrografx export (KVROMGX's two stages): generated
// metafiles of about 2.5, 5 and 10 MB read into the export model and written
// as DRW; bytes of metafile per second stay level when the cost is linear.
// No other program writes DRW here, so the DXF export of the same 10 MB
// metafile stands beside it: the ratio of the two times is the yardstick.
// peak_rss_MiB is the process's high-water mark so far.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "kvr/drw_export/mgx_writer.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace {

void Convert(benchmark::State& state, kvr::ExportSaveProc save, const char* extension) {
    const std::vector<uint8_t> metafile =
        kvr::testing::GeneratedMetafileOfSize(static_cast<uint64_t>(state.range(0)) * 1000);
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File(std::string("out") + extension);
    kvr::testing::WriteFileBytes(input, metafile);
    for (auto _ : state) {
        if (kvr::RunExportFilter(input.c_str(), output.c_str(), nullptr, save) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * metafile.size()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["input_MB"] = static_cast<double>(metafile.size()) / 1e6;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// The argument is the metafile's size in kB.
void BM_DrwExport(benchmark::State& state) { Convert(state, kvr::mgx::SaveMgx, ".drw"); }
BENCHMARK(BM_DrwExport)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfExportOfTheSameMetafile(benchmark::State& state) { Convert(state, kvr::SaveDxf, ".dxf"); }
BENCHMARK(BM_DxfExportOfTheSameMetafile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
