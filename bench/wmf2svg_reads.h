// libwmf's wmf2svg reading a generated metafile of range(0) records
// (process start included, a few ms): the yardstick of what reading such a
// file costs another program, beside the exports' own benchmarks. Each
// benchmark that uses it registers it:
//   BENCHMARK(BM_Wmf2svgReads)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

inline void BM_Wmf2svgReads(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    kvr::testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    kvr::testing::WriteFileBytes(input, kvr::testing::GeneratedMetafile(records));
    const std::string command = "wmf2svg -o " + kvr::testing::ShellQuote(dir.File("out.svg")) + " " +
                                kvr::testing::ShellQuote(input) + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("wmf2svg failed (libwmf-bin)");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetLabel("records");
}
