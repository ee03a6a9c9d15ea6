// Writes a large generated input for measuring whole conversions with
// kvrconv (peak memory under /usr/bin/time, throughput):
//
//   make_bench_input FORMAT [small|mixed] MEGABYTES OUTPUT
//
// FORMAT is wmf, met, pif, hpgl, eps, wpg, drw or pict; the kind (mixed when
// left out) is described in bench_inputs.h. The file holds at least
// MEGABYTES MiB.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "kvr/testing/fixtures.h"

int main(int argc, char** argv) {
    using kvr::bench::InputKind;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3) args.insert(args.begin() + 1, "mixed");
    if (args.size() != 4 || (args[1] != "small" && args[1] != "mixed")) {
        std::fprintf(stderr, "usage: make_bench_input wmf|met|pif|hpgl|eps|wpg|drw|pict [small|mixed] MEGABYTES OUTPUT\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long megabytes = std::strtoul(args[2].c_str(), &end, 10);
    if (*end != '\0' || megabytes == 0 || megabytes > 1024) {
        std::fprintf(stderr, "make_bench_input: MEGABYTES must be 1 to 1024\n");
        return 2;
    }
    const InputKind kind = args[1] == "small" ? InputKind::SMALL : InputKind::MIXED;
    const auto bytes = kvr::bench::GenerateInput(args[0], kind, uint64_t{megabytes} << 20);
    if (!bytes) {
        std::fprintf(stderr, "make_bench_input: no generator for %s\n", args[0].c_str());
        return 2;
    }
    kvr::testing::WriteFileBytes(args[3], *bytes);
    return 0;
}
