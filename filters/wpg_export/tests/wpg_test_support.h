// Writing shape lists and converting metafiles with the WPG writer in the
// tests, each file read back by the WPG walker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/wpg_walker.h"
#include "kvrfilter.h"

namespace kvr::wpg_export {

struct WrittenWpg {
    FilterStatus status = 0;
    std::vector<uint8_t> bytes;
    testing::WpgWalk walk;
};

// Writes the list with WriteWpgFile in the frame (x1, y1, x2, y2) read from a
// source of the orientation, in WPG's unit (1200 per inch).
WrittenWpg WriteList(std::unique_ptr<shapes2::ShapeObject> list, Box16 frame = {0, 0, 1000, 1000},
                     int16_t sourceOrientation = 0);

// Converts the metafile with the whole export (SaveWpv).
WrittenWpg ConvertMetafile(const std::vector<uint8_t>& metafile, FilterOptions* options = nullptr);

// A record's data word at offset, signed.
int16_t WordAt(const std::vector<uint8_t>& data, size_t offset);

}  // namespace kvr::wpg_export
