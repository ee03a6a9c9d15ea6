// Throughput of the OS/2 metafile import (KVRIMET's two stages): generated
// metafiles of about 10,000 and 100,000 drawing orders loaded into the
// import drawing model and written as a Windows metafile. Orders per second
// stay level when the cost is linear in the input.
//
//   build/release/bin/met_import_bench
#include <benchmark/benchmark.h>

#include "import_conversion.h"
#include "kvr/met_import/met_loader.h"
#include "met_picture.h"

namespace {

void BM_MetImport(benchmark::State& state) {
    const kvr::bench::Picture picture = kvr::bench::GenerateMetafile(state.range(0));
    kvr::bench::RunImportConversions(state, kvr::LoadMetafile, picture.bytes, ".met", picture.orders);
}
BENCHMARK(BM_MetImport)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
