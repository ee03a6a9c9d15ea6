// The font a metafile's text takes before it selects one, shared by the
// metafile readers: an empty face at 12 points in the metafile's units.
#pragma once

#include <cstdint>

#include "kvr/frame/logfont.h"
#include "kvr/metafile/metafile_format.h"

namespace kvr {

// Without a placeable header (or with one that gives no units) the units are
// taken as 96 to the inch, where 12 points are 16 units.
constexpr int16_t DEFAULT_FONT_HEIGHT_UNITS = 16;

// 12 points in the placeable header's units: units per inch x 12 / 72.
int16_t DefaultFontHeight(const PlaceableHeader& placeable);

// The default font: all fields 0 but the height, the face empty.
LogFont DefaultFont(const PlaceableHeader& placeable);

}  // namespace kvr
