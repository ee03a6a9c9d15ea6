// Throughput of the DXF export (KVRODXF's two stages): generated metafiles
// of 25,000, 50,000 and 100,000 records read into the export model and
// written as DXF. Records per second stay level when the cost is linear.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/testing/fixtures.h"
#include "wmf_picture.h"

namespace {

void BM_DxfExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.dxf");
    kvr::testing::WriteFileBytes(input, kvr::bench::GenerateWmf(records));
    for (auto _ : state) {
        if (kvr::RunExportFilter(input.c_str(), output.c_str(), nullptr, kvr::SaveDxf) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_DxfExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
