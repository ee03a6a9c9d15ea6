// The units per inch of a model's metafile, for the writers that state a
// physical size: the placeable header's, else a screen's 96.
#pragma once

#include <cstdint>

#include "kvr/exportmodel/export_model.h"
#include "kvr/metafile/metafile_format.h"

namespace kvr {

inline uint16_t DrawingUnitsPerInch(const ExportModel& model) {
    return model.unitsPerInch != 0 ? model.unitsPerInch : kScreenUnitsPerInch;
}

}  // namespace kvr
