// Throughput of the DXF export (KVRODXF's two stages): generated metafiles
// of 25,000, 50,000 and 100,000 records read into the export model and
// written as DXF. Records per second stay level when the cost is linear.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_builder.h"

namespace {

// A drawing of `records` records: a pen, a brush and a font selected once,
// then polylines, polygons, rectangles, ellipses, lines and texts in turn.
std::vector<uint8_t> GenerateMetafile(int records) {
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 14400, 10800, 1440).ObjectCount(3);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {10800, 14400});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0xFF00, 0x0000, 0}).Record("SelectObject", {1});
    wmf.Record("CreateFontIndirect", {-240, 0, 0, 0, 400, 0, 0, 0, 0x2000, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'});
    wmf.Record("SelectObject", {2});
    for (int i = 8; i < records; ++i) {
        const int x = (i * 37) % 14000, y = (i * 53) % 10400;
        switch (i % 6) {
            case 0: wmf.Record("Polyline", {4, x, y, x + 200, y + 50, x + 100, y + 300, x + 380, y + 390}); break;
            case 1: wmf.Record("Polygon", {5, x, y, x + 300, y, x + 390, y + 200, x + 150, y + 390, x, y + 200}); break;
            case 2: wmf.Record("Rectangle", {y + 300, x + 350, y, x}); break;
            case 3: wmf.Record("Ellipse", {y + 250, x + 380, y, x}); break;
            case 4:
                wmf.Record("MoveTo", {y, x}).Record("LineTo", {y + 300, x + 300});
                ++i;
                break;
            default: wmf.Record("TextOut", {4, 'K' | ('V' << 8), 'R' | ('!' << 8), y, x}); break;
        }
    }
    return wmf.Finish();
}

void BM_DxfExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.dxf");
    kvr::testing::WriteFileBytes(input, GenerateMetafile(records));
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
