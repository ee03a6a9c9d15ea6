// The units per inch of the metafile the last load read, for the writers
// that state a physical size: the reader's (the placeable header's, else the
// unit SetMapMode names, else a screen's 96).
#pragma once

#include <cstdint>

#include "kvr/metafile/frame_bounds.h"
#include "kvr/shapes2/metafile_reader.h"

namespace kvr::shapes2 {

inline uint16_t DrawingUnitsPerInch() { return StatedOrScreenUnitsPerInch(gUnitsPerInch); }

}  // namespace kvr::shapes2
