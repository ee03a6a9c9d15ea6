// Writes a large generated input for measuring whole conversions with
// kvrconv (peak memory under /usr/bin/time -v, throughput):
//
//   make_bench_input met|wmf MEGABYTES OUTPUT
//
// "met" is the OS/2 metafile of the import benchmark, "wmf" the Windows
// metafile of the DXF export benchmark, each of at least MEGABYTES MiB.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"
#include "met_picture.h"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "met") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
        std::fprintf(stderr, "usage: make_bench_input met|wmf MEGABYTES OUTPUT\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long megabytes = std::strtoul(argv[2], &end, 10);
    if (*end != '\0' || megabytes == 0 || megabytes > 1024) {
        std::fprintf(stderr, "make_bench_input: MEGABYTES must be 1 to 1024\n");
        return 2;
    }
    const uint64_t bytes = uint64_t{megabytes} << 20;
    const bool met = std::strcmp(argv[1], "met") == 0;
    kvr::testing::WriteFileBytes(argv[3],
                                 met ? kvr::bench::GenerateMetafileOfSize(bytes).bytes : kvr::testing::GeneratedMetafileOfSize(bytes));
    return 0;
}
