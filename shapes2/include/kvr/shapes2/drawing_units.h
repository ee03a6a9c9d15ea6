// The units per inch of the metafile the last load read, for the writers
// that state a physical size: the placeable header's, else a screen's 96.
#pragma once

#include <cstdint>

#include "kvr/shapes2/metafile_reader.h"

namespace kvr::shapes2 {

inline uint16_t DrawingUnitsPerInch() {
    return gPlaceable.key == PLACEABLE_KEY && gPlaceable.unitsPerInch != 0 ? gPlaceable.unitsPerInch
                                                                           : kScreenUnitsPerInch;
}

}  // namespace kvr::shapes2
