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

#include "eps_loader.h"
#include "import_conversion.h"

namespace {

std::string Number(uint64_t whole, uint64_t tenth) { return std::to_string(whole) + "." + std::to_string(tenth % 10); }

struct Drawing {
    std::vector<uint8_t> bytes;
    int64_t paths = 0;
};

Drawing GenerateDrawing(size_t target) {
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
    eps.reserve(target + 256);
    int64_t paths = 0;
    for (uint64_t i = 0; eps.size() < target; ++i, paths += 3) {
        const uint64_t x = (i * 37) % 580, y = (i * 53) % 760;
        const std::string x0 = Number(x, i), y0 = Number(y, i / 3);
        eps += Number(i % 10 / 10, i) + " 0.5 " + Number(0, i / 7) + " setrgbcolor\n";
        eps += "newpath " + x0 + " " + y0 + " moveto " + std::to_string(x + 20) + " " + y0 + " lineto " +
               std::to_string(x + 20) + " " + std::to_string(y + 15) + " lineto closepath fill\n";
        eps += std::to_string(i % 3 + 1) + " setlinewidth newpath " + x0 + " " + y0 + " moveto " +
               std::to_string(x + 5) + " " + std::to_string(y + 25) + " " + std::to_string(x + 15) + " " +
               std::to_string(y + 25) + " " + std::to_string(x + 20) + " " + y0 + " curveto stroke\n";
        eps += "newpath " + std::to_string(x + 10) + " " + std::to_string(y + 10) + " 6 0 270 arc stroke\n";
    }
    eps += "showpage\n";
    return {{eps.begin(), eps.end()}, paths};
}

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
