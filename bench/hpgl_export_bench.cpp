// Throughput of the HP-GL export (KVROHGL's conversion): generated metafiles
// of 25,000, 50,000 and 100,000 records read into a shape list and written
// as a plot file. Records per second stay level when the cost is linear.
// Beside them, Inkscape's HP-GL export of a generated metafile, the
// yardstick of what another program takes for the same conversion.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "kvr/hpgl_export/hpgl_writer.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace {

void BM_HpglExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.hpgl");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    for (auto _ : state) {
        if (kvr::hpgl_export::SaveHpgl(input.c_str(), output.c_str(), nullptr) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_HpglExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// inkscape in.wmf --export-filename=out.hpgl on a generated metafile
// (process start included); the export's time over this one is its ratio to
// it. Of 10,000 records: Inkscape 1.2.2 took 95 s here, and of 100,000 it had
// not finished after 13 minutes, so the largest size is left out.
void BM_InkscapeExports(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    const std::string command =
        "HOME=" + kvr::testing::ShellQuote(dir.path().string()) + " inkscape " + kvr::testing::ShellQuote(input) +
        " --export-filename=" + kvr::testing::ShellQuote(dir.File("out.hpgl")) + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("inkscape failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_InkscapeExports)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
