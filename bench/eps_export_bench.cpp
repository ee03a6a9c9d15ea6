// Throughput of the EPS export (KVROEPS's conversion): generated metafiles
// of 25,000, 50,000 and 100,000 records read into a shape list and written
// as EPS. Records per second stay level when the cost is linear. Beside
// them, LibreOffice's EPS export of the largest metafile, and of an empty
// one, whose time is the office suite's start-up alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kvr/eps_export/eps_writer.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace {

void BM_EpsExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.eps");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    for (auto _ : state) {
        if (kvr::eps_export::SaveEps(input.c_str(), output.c_str(), nullptr) != STATUS_OK) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_EpsExport)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// soffice converting a metafile to EPS in a profile of its own; records 0
// is an empty metafile: the start-up and shut-down alone.
void BM_SofficeEpsExport(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    kvr::testing::WriteFileBytes(
        input,
        records > 0
            ? kvr::testing::GeneratedMetafile(records)
            : kvr::testing::WmfBuilder().Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {1000, 1000}).Finish());
    const std::string command = "HOME=" + kvr::testing::ShellQuote(dir.path().string()) +
                                " soffice --headless --norestore -env:UserInstallation=file://" + dir.File("profile") +
                                " --convert-to eps --outdir " + kvr::testing::ShellQuote(dir.File("out")) + " " +
                                kvr::testing::ShellQuote(input) + " >/dev/null 2>&1";
    // A first run makes the profile, which every later run reuses.
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError("soffice failed (libreoffice-draw-nogui)");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("soffice failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
BENCHMARK(BM_SofficeEpsExport)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
