// Throughput of the PICT import (KVRIPICT's whole conversion: recognition,
// the opcode reader with its pixel map rows and temporary bitmap file, and
// the import's build of the second-version writer) on generated pictures of
// one DirectBitsRect of 24-bit colour (32-bit pixels packed as planes), 1000,
// 2000 and 4000 pixels square. Pixels per second stay level when the cost
// is linear in the pixel count.
//
//   build/release/bin/pict_import_bench
//   build/release/bin/pict_import_bench --write-pictures DIR   (the same files, for other programs)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/pict_loader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pict_builder.h"

namespace {

using kvr::testing::PictBuilder;

// A side x side picture of smooth gradients, as photographs pack: rows of
// red, green and blue planes.
std::vector<uint8_t> GeneratePicture(int16_t side) {
    PictBuilder::PixMapSpec map;
    map.rowBytes = static_cast<uint16_t>(4 * side);
    map.bounds = {0, 0, side, side};
    map.packType = kvr::pict::kPackTypePlanes;
    map.pixelSize = 32;
    map.cmpCount = 3;
    map.cmpSize = 8;
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        std::vector<uint8_t>& row = rows[static_cast<size_t>(y)];
        row.reserve(3u * side);
        for (int plane = 0; plane < 3; ++plane)
            for (int x = 0; x < side; ++x)
                row.push_back(static_cast<uint8_t>((x * (plane + 1) + y * (3 - plane)) / 16));
    }
    return PictBuilder(2, {0, 0, side, side}).PixMap(kvr::pict::OP_DIRECT_BITS_RECT, map, rows).Finish();
}

void BM_ConvertPicture(benchmark::State& state) {
    const kvr::testing::ScratchDir scratch;
    const std::string input = scratch.File("picture.pct"), output = scratch.File("picture.wmf");
    const int16_t side = static_cast<int16_t>(state.range(0));
    kvr::testing::WriteFileBytes(input, GeneratePicture(side));
    for (auto _ : state) {
        FilterOptions options{};
        std::snprintf(options.auxPath, sizeof options.auxPath, "%s", scratch.path().c_str());
        if (kvr::pict_import::LoadPict(input.c_str(), output.c_str(), &options) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t{side} * side);
    state.counters["pixels"] = static_cast<double>(int64_t{side} * side);
}
BENCHMARK(BM_ConvertPicture)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --write-pictures DIR writes the benchmark's pictures for timing other
    // programs (LibreOffice) on the same input.
    if (argc == 3 && std::strcmp(argv[1], "--write-pictures") == 0) {
        for (int16_t side : {1000, 2000, 4000})
            kvr::testing::WriteFileBytes(std::string(argv[2]) + "/direct_" + std::to_string(side) + ".pct",
                                         GeneratePicture(side));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
