// Throughput of the DRW format library's reader: generated drawings of
// about 2.5, 5 and 10 MB (groups of shapes, polygons of 2,000 points, 8-bit
// bitmaps of 200 x 100 pixels in bands of 40 rows) read into the symbol tree,
// bitmaps spooled to temporary files, then released; the argument is the
// size in kB. Bytes per second stay level when the cost is linear;
// peak_rss_MiB is the process's high-water mark, the input it holds
// included.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "drw_bench_support.h"
#include "kvr/drw/reader.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/fixtures.h"

namespace {

using kvr::bench::GeneratedDrawing;

void BM_DrwRead(benchmark::State& state) {
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.drw");
    const std::vector<uint8_t> bytes = GeneratedDrawing(static_cast<size_t>(state.range(0)) * 1000);
    kvr::testing::WriteFileBytes(input, bytes);
    FilterOptions options{};
    std::strncpy(options.auxPath, dir.path().c_str(), sizeof options.auxPath - 1);
    for (auto _ : state) {
        kvr::PagedFile* stream = kvr::OpenPagedFile(input.c_str(), "rb");
        kvr::drw::DrwDrawing drawing;
        const FilterStatus status = kvr::drw::ReadDrwRecords(stream, &options, drawing);
        drawing.Release();
        kvr::ClosePagedFile(stream);
        if (status != STATUS_OK) {
            state.SkipWithError("the read failed");
            break;
        }
    }
    kvr::bench::ReportDrwRun(state, bytes.size());
}
BENCHMARK(BM_DrwRead)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
