// Throughput of the HP-GL import (KVRIHGL's whole conversion: recognition,
// command reader and the second-version writer): generated plot files of
// about 1 MB and 10 MB. Bytes per second stay level when the cost is linear
// in the input.
//
//   build/release/bin/hpgl_import_bench
//   build/release/bin/hpgl_import_bench --write-plots DIR   (the same files, for other programs)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "hpgl_loader.h"
#include "kvr/testing/fixtures.h"

namespace {

// About `target` bytes of what plot files hold: pen changes, pen-up moves,
// pen-down runs of several points, circles, filled rectangles, labels and
// now and then a polygon filled in polygon mode; coordinates within one
// A-size page.
std::string GeneratePlot(size_t target) {
    std::string plot = "IN;IP0,0,16000,11000;SC0,16000,0,11000;SI0.2,0.3;";
    plot.reserve(target + 256);
    for (uint64_t i = 0; plot.size() < target; ++i) {
        const uint64_t x = (i * 37) % 15000, y = (i * 53) % 10000;
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        switch (i % 10) {
            case 0: plot += "SP" + std::to_string(1 + (i / 10) % 8) + ";"; break;
            case 1:
            case 2:
            case 3:
            case 4:
                plot += "PU" + at + ";PD" + std::to_string(x + 100) + "," + std::to_string(y) + "," +
                        std::to_string(x + 100) + "," + std::to_string(y + 80) + "," + at + ";";
                break;
            case 5: plot += "PU" + at + ";CI" + std::to_string(20 + i % 200) + ";"; break;
            case 6: plot += "FT1;PU" + at + ";RR150,90;"; break;
            case 7: plot += "PU" + at + ";LBlabel " + std::to_string(i) + "\x03"; break;
            case 8: plot += "PU" + at + ";AA" + std::to_string(x + 50) + "," + std::to_string(y) + ",120;"; break;
            default:
                plot += "PM0;PU" + at + ";PD" + std::to_string(x + 60) + "," + std::to_string(y) + ";PD" +
                        std::to_string(x + 30) + "," + std::to_string(y + 50) + ";PD" + at + ";PM2;FP;EP;";
                break;
        }
    }
    return plot;
}

void BM_ConvertPlot(benchmark::State& state) {
    const kvr::testing::ScratchDir scratch;
    const std::string input = scratch.File("plot.plt"), output = scratch.File("plot.wmf");
    const std::string plot = GeneratePlot(static_cast<size_t>(state.range(0)));
    kvr::testing::WriteFileText(input, plot);
    for (auto _ : state) {
        FilterOptions options{};
        if (kvr::hpgl::LoadHpgl(input.c_str(), output.c_str(), &options) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plot.size()));
    state.counters["plot_bytes"] = static_cast<double>(plot.size());
}
BENCHMARK(BM_ConvertPlot)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --write-plots DIR writes the benchmark's plot files for timing other
    // programs (hp2xx) on the same input.
    if (argc == 3 && std::strcmp(argv[1], "--write-plots") == 0) {
        for (size_t size : {size_t{1} << 20, size_t{10} << 20})
            kvr::testing::WriteFileText(std::string(argv[2]) + "/plot_" + std::to_string(size >> 20) + "mb.plt",
                                        GeneratePlot(size));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
