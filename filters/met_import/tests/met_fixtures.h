// OS/2 metafiles that show each kind of shape, for the peer comparisons and
// the example file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"

namespace kvr::testing {

struct MetFixture {
    std::string name;
    std::vector<uint8_t> bytes;
    // LibreOffice draws a fillet as its control polygon, not as the curve
    // the fillet describes: its rendering of such a file is no reference.
    bool libreOfficeReference = true;
};

// One picture per shape family, in 2-byte and 4-byte coordinates.
std::vector<MetFixture> ShapeFixtures();

// Text at several angles and alignments, and images of 1, 4, 8 and 24 bits
// (image objects drawn by Bitblt, and an inline image), each inside a frame.
std::vector<MetFixture> TextAndImageFixtures();

// Documents that draw nothing: no graphics object at all, and a graphics
// object without orders.
std::vector<MetFixture> EmptyFixtures();

// A fixture written into a folder as NAME.met and converted to NAME.wmf.
struct ConvertedFixture {
    std::string name;
    std::string metFile;
    std::string wmfFile;
    FilterStatus status = 0;
};

// Writes each fixture into the folder and converts it with the filter.
std::vector<ConvertedFixture> ConvertFixtures(const FilterLibrary& filter, const ScratchDir& folder,
                                              const std::vector<MetFixture>& fixtures);

// The picture of examples/sample.met.
std::vector<uint8_t> SampleMetafile();

}  // namespace kvr::testing
