// Throughput of the EPS import's tokenizer and interpreter loop: generated
// PostScript sections of about 1 MB and 10 MB of plain moveto, lineto and
// stroke lines. Bytes per second stay level when the cost is linear in the
// input. The path operators are defined in the section's prolog as
// procedures that take their operands, so the run measures the loop: the
// scanning, number parsing, name lookup and procedure calls.
//
//   build/release/bin/eps_import_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "kvr/eps_import/interpreter.h"
#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/fixtures.h"

namespace {

std::string GenerateSection(size_t target) {
    std::string section =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n"
        "/moveto { pop pop } def /lineto { pop pop } def /stroke { } def\n";
    section.reserve(target + 128);
    for (uint64_t i = 0; section.size() < target; ++i) {
        const uint64_t x = (i * 37) % 600, y = (i * 53) % 780;
        section += std::to_string(x) + " " + std::to_string(y) + " moveto " + std::to_string(x + 10) + "." +
                   std::to_string(i % 10) + " " + std::to_string(y + 5) + " lineto stroke\n";
    }
    return section;
}

void BM_InterpretSection(benchmark::State& state) {
    const kvr::testing::ScratchDir scratch;
    const std::string input = scratch.File("section.eps");
    const std::string section = GenerateSection(static_cast<size_t>(state.range(0)));
    kvr::testing::WriteFileText(input, section);
    kvr::gOptions = nullptr;
    for (auto _ : state) {
        kvr::PagedFile* stream = kvr::OpenPagedFile(input.c_str(), "rb");
        std::unique_ptr<kvr::DrawObject> objects;
        const FilterStatus status = kvr::ps::RunPostScript(stream, objects);
        kvr::ClosePagedFile(stream);
        if (status != STATUS_OK) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(section.size()));
}

BENCHMARK(BM_InterpretSection)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
