// Random bytes named for a format whose import makes no recognition test:
// the host chooses that import whatever weak rule claims the bytes, and a
// conversion that succeeds draws something.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kvr/host/conversion.h"
#include "kvr/host/filter_choice.h"
#include "kvr/host/filter_search.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::host;
using namespace kvr::testing;

namespace {

// Records that put ink on the page.
bool Draws(const WmfListing& listing) {
    static const std::set<uint16_t> kDrawing = {
        0x0213 /* LineTo */,      0x0325 /* Polyline */, 0x0324 /* Polygon */,   0x0538 /* PolyPolygon */,
        0x041B /* Rectangle */,   0x061C /* RoundRect */, 0x0418 /* Ellipse */,  0x0817 /* Arc */,
        0x081A /* Pie */,         0x0830 /* Chord */,     0x0521 /* TextOut */,   0x0A32 /* ExtTextOut */,
        0x0F43 /* StretchDIB */,  0x0B41 /* DibStretchBlt */, 0x041F /* SetPixel */};
    for (const WmfRecord& record : listing.records)
        if (kDrawing.count(record.function)) return true;
    return false;
}

}  // namespace

TEST(RandomInput, NoRandomBufferNamedPifConvertsToAPictureThatDrawsNothing) {
    LibraryCache libraries;
    const FilterSearch search = FindFilters({LibDir()}, libraries);
    ScratchDir scratch;
    const std::string input = scratch.File("random.pif"), output = scratch.File("random.wmf");
    std::mt19937 random(39);
    int converted = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<uint8_t> bytes(1 + random() % 2048);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        WriteFileBytes(input, bytes);
        std::vector<std::string> warnings;
        const ImportChoice choice = ChooseImportFor(input, search.filters, libraries, warnings);
        ASSERT_TRUE(choice.chosen) << choice.error;
        ASSERT_EQ(choice.chosen->name, "KVRIPIF") << "buffer " << i;
        std::string error;
        const FilterEntry entry = libraries.ConversionEntry(choice.chosen->path, FilterDirection::Import, error);
        ASSERT_TRUE(entry) << error;
        if (RunFilter(entry, input, output, FilterSettings{}) != STATUS_OK) continue;
        ++converted;
        const WmfListing listing = ListWmf(ReadFileBytes(output));
        EXPECT_TRUE(Draws(listing)) << "buffer " << i << "\n" << listing.Dump();
    }
    std::printf("%d of 1000 random buffers convert\n", converted);
}
