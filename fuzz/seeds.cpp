// Writes the fuzzers' generated seeds: the OS/2 metafiles of the import's
// test fixtures (and a few orders they do not use) into MET_FOLDER, and
// KVRIMET's conversion of each into WMF_FOLDER, so that the metafile reader
// starts from every record the import writer makes.
//
//   kvr_fuzz_seeds MET_FOLDER WMF_FOLDER
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kvr/testing/met_builder.h"
#include "kvrfilter.h"
#include "met_fixtures.h"

extern "C" FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options);

namespace {

using kvr::testing::GocaOrders;
using kvr::testing::MetBuilder;
using kvr::testing::MetFixture;

// Orders the fixtures leave out: comments, extended and relative orders,
// partial arcs, extended strings, and a segment characteristic that hides the
// rest of the field.
std::vector<uint8_t> OtherOrders() {
    GocaOrders o;
    o.Segment().Comment({'s', 'e', 'e', 'd'}).Nop();
    o.SetExtendedColor(3).SetLineType(2).SetFractionalLineWidth(2, 128);
    o.RelativeLine({10, 10}, {{5, 5}, {-5, 10}}).RelativeLineAtCP({{20, -3}});
    o.PartialArc({100, 100}, {200, 200}, 1, 30, 120).PartialArcAtCP({300, 300}, 2, 0, 270);
    o.ArcAtCP({400, 500}, {600, 400}).FilletAtCP({{700, 100}, {800, 200}, {700, 300}});
    o.SetCharCell(20, 30).SetCharAngle(1, 1).CharStringExtended({50, 50}, "seed", 4);
    o.CharStringMove({60, 60}, "move").CharStringAtCP("cp").CharStringMoveAtCP("cp2");
    // Characteristic 100, then a NOP: the rest of the field is read over.
    o.SegChar(100).Nop().Line({{0, 0}, {10, 10}});
    return MetBuilder::Picture(o);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MET_FOLDER WMF_FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<MetFixture> seeds = kvr::testing::ShapeFixtures();
    for (MetFixture& fixture : kvr::testing::TextAndImageFixtures()) seeds.push_back(std::move(fixture));
    seeds.push_back({"sample", kvr::testing::SampleMetafile()});
    seeds.push_back({"other_orders", OtherOrders()});

    int failures = 0;
    for (const MetFixture& seed : seeds) {
        std::string met = std::string(argv[1]) + "/" + seed.name + ".met";
        std::string wmf = std::string(argv[2]) + "/" + seed.name + ".wmf";
        if (!WriteFile(met, seed.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", met.c_str());
            return 1;
        }
        FilterOptions options;
        std::memset(&options, 0, sizeof options);
        options.progressEnd = 100;
        if (FilterStatus status = KVRIMPORTFILTER(met.c_str(), wmf.c_str(), &options); status != STATUS_OK) {
            std::fprintf(stderr, "%s: conversion failed with status %u\n", met.c_str(), static_cast<unsigned>(status));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
