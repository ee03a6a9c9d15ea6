// Throughput of the EPS import's drawing operators: whole conversions (the
// interpreter building the drawing model, then the metafile writer) of
// generated EPS files of about 1 MB and 10 MB of colours, lines, curves,
// arcs, fills and strokes with literal operands. Bytes per second stay
// level when the cost is linear in the input.
//
//   build/release/bin/eps_paths_bench
//   build/release/bin/eps_paths_bench --write FILE MEGABYTES
//
// The second form writes the input of the given size, so that another
// program (Ghostscript to its null device) can be timed on the same file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "import_conversion.h"
#include "kvr/eps_import/eps_loader.h"

namespace {

using Drawing = kvr::bench::EpsDrawing;

Drawing GenerateDrawing(size_t target) { return kvr::bench::GenerateEpsDrawing(target); }

void BM_ConvertEpsPaths(benchmark::State& state) {
    const Drawing drawing = GenerateDrawing(static_cast<size_t>(state.range(0)));
    kvr::bench::RunImportConversions(state, kvr::eps::LoadEpsModel, drawing.bytes, ".eps", drawing.paths);
}

BENCHMARK(BM_ConvertEpsPaths)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--write") == 0) {
        if (argc != 4 || std::atoi(argv[3]) <= 0 || std::atoi(argv[3]) > 1024) {
            std::fprintf(stderr, "usage: eps_paths_bench --write FILE MEGABYTES\n");
            return 2;
        }
        kvr::testing::WriteFileBytes(argv[2], GenerateDrawing(static_cast<size_t>(std::atoi(argv[3])) << 20).bytes);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
