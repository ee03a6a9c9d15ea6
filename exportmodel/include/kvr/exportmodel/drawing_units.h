// The units per inch of a model's metafile, for the writers that state a
// physical size: the reader's (the placeable header's, else the unit
// SetMapMode names, else a screen's 96); a model built by other means that
// states none is taken at 96.
#pragma once

#include <cstdint>

#include "kvr/exportmodel/export_model.h"
#include "kvr/metafile/frame_bounds.h"

namespace kvr {

inline uint16_t DrawingUnitsPerInch(const ExportModel& model) {
    return StatedOrScreenUnitsPerInch(model.unitsPerInch);
}

}  // namespace kvr
