// Throughput of the DRW import (KVRIDRW's whole conversion: the reader with
// its temporary bitmap files, the symbol walk and the metafile): the
// generated drawings of about 2.5, 5 and 10 MB of the reader's benchmark;
// the argument is the size in kB. Bytes per second stay level when the cost
// is linear; peak_rss_MiB is the process's high-water mark, the input it
// holds included.
//
//   build/release/bin/drw_import_bench
//   build/release/bin/drw_import_bench --write-drawings DIR   (the same files, for Scribus)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "drw_bench_support.h"
#include "kvr/drw_import/drw_loader.h"
#include "kvr/testing/fixtures.h"

namespace {

using kvr::bench::GeneratedDrawing;

void BM_DrwImport(benchmark::State& state) {
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.drw"), output = dir.File("out.wmf");
    const std::vector<uint8_t> bytes = GeneratedDrawing(static_cast<size_t>(state.range(0)) * 1000);
    kvr::testing::WriteFileBytes(input, bytes);
    for (auto _ : state) {
        FilterOptions options{};
        std::strncpy(options.auxPath, dir.path().c_str(), sizeof options.auxPath - 1);
        if (kvr::drw_import::LoadDrw(input.c_str(), output.c_str(), &options) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    kvr::bench::ReportDrwRun(state, bytes.size());
}
BENCHMARK(BM_DrwImport)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-drawings") == 0) {
        for (int kb : {2500, 5000, 10000})
            kvr::testing::WriteFileBytes(std::string(argv[2]) + "/drawing_" + std::to_string(kb) + "kB.drw",
                                         GeneratedDrawing(static_cast<size_t>(kb) * 1000));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
