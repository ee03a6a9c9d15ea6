// Throughput of the DXF export (KVRODXF's two stages): generated metafiles
// of 25,000, 50,000 and 100,000 records read into the export model and
// written as DXF. Records per second stay level when the cost is linear.
// Beside them: a copy of the largest conversion's output bytes, the
// yardstick of its cost, and 64 filled concave figures of 4,000 and 16,000
// points, whose points per second stay level when their fill costs
// O(n log n).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace {

// Converts the metafile once per iteration.
void ConvertEachIteration(benchmark::State& state, const std::vector<uint8_t>& metafile) {
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.dxf");
    kvr::testing::WriteFileBytes(input, metafile);
    for (auto _ : state) {
        if (kvr::RunExportFilter(input.c_str(), output.c_str(), nullptr, kvr::SaveDxf) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
}

void BM_DxfExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    ConvertEachIteration(state, kvr::testing::GeneratedMetafile(records));
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_DxfExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The cost of the output bytes alone: the DXF file of the conversion above
// read and written again, as `cat FILE > COPY` does. The conversion's time
// over this one is how many times a copy of its output it costs.
void BM_CopyDxfOutput(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.dxf");
    const std::string copy = dir.File("copy.dxf");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    if (kvr::RunExportFilter(input.c_str(), output.c_str(), nullptr, kvr::SaveDxf) != STATUS_OK) {
        state.SkipWithError("the conversion failed");
        return;
    }
    size_t bytes = 0;
    std::vector<char> buffer(1 << 17);  // cat's buffer size
    for (auto _ : state) {
        const int from = open(output.c_str(), O_RDONLY);
        const int to = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        bytes = 0;
        for (ssize_t n; from >= 0 && to >= 0 && (n = read(from, buffer.data(), buffer.size())) > 0;) {
            if (write(to, buffer.data(), static_cast<size_t>(n)) != n) break;
            bytes += static_cast<size_t>(n);
        }
        if (from >= 0) close(from);
        if (to >= 0) close(to);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CopyDxfOutput)->Arg(100000)->Unit(benchmark::kMillisecond);

// Filled concave figures of many points: a star of `points` points, 64 of
// them, each covered by SOLIDs and outlined.
std::vector<uint8_t> GenerateConcaveFills(int points) {
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 14400, 10800, 1440).ObjectCount(1);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {10800, 14400});
    wmf.Record("CreateBrushIndirect", {0, 0xFF00, 0x0000, 0}).Record("SelectObject", {0});
    for (int figure = 0; figure < 64; ++figure) {
        const double cx = 900 + (figure % 8) * 1700, cy = 700 + (figure / 8) * 1300;
        std::vector<uint16_t> words{static_cast<uint16_t>(points)};
        for (int i = 0; i < points; ++i) {
            const double angle = 2 * 3.14159265358979 * i / points;
            const double radius = i % 2 ? 300 : 600;
            words.push_back(static_cast<uint16_t>(static_cast<int>(cx + radius * std::cos(angle))));
            words.push_back(static_cast<uint16_t>(static_cast<int>(cy + radius * std::sin(angle))));
        }
        wmf.Record(0x0324 /* Polygon */, words);
    }
    return wmf.Finish();
}

void BM_DxfConcaveFills(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    ConvertEachIteration(state, GenerateConcaveFills(points));
    state.SetItemsProcessed(state.iterations() * 64 * points);
    state.SetLabel("points");
}
BENCHMARK(BM_DxfConcaveFills)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
