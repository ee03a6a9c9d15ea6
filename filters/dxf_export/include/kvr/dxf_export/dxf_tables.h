// Everything of a DXF file that does not depend on the drawing's objects:
// the fixed texts, the HEADER with its computed extents, and the LAYER and
// STYLE tables.
#pragma once

#include <string>

#include "kvr/dxf_export/dxf_groups.h"
#include "kvr/exportmodel/export_model.h"
#include "kvrfilter.h"

namespace kvr {

// The fixed pieces of the file, each written in one write.
struct DxfFixedTexts {
    std::string headerOpening;    // SECTION HEADER through $INSBASE
    std::string headerVariables;  // $LIMMIN through the "  9" ahead of $LIMCHECK
    std::string headerClosing;    // $LIMCHECK through ENDSEC
    std::string tablesHead;       // SECTION TABLES and the VPORT table
    std::string linetypeTable;    // the five line types
    std::string viewTable;
    std::string ucsTable;
    std::string appidTable;
    std::string dimstyleTable;  // and the end of TABLES
    std::string blocksSection;
    std::string entitiesHead;
    std::string trailer;  // ENDSEC and EOF
};
const DxfFixedTexts& GetDxfFixedTexts();

// The extents and scale of a drawing's frame: the drawing is fitted into a
// 10.8 x 8.1 area (wide, equality included, when H * 12 <= W * 9).
struct DxfExtents {
    float width = 0.0f;
    float height = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool wide = true;
    float divisor = 1.0f;  // never below 1.0
};
DxfExtents ComputeDxfExtents(const FixedBox& frame);

// The HEADER section; sets the writer transform, the offsets and divisors.
// $EXTMIN and $EXTMAX are the frame's corners in DXF units.
FilterStatus WriteDxfHeader(DxfOutput& output, const ExportModel& model);
FilterStatus WriteDxfLayerTable(DxfOutput& output, const ExportModel& model);
// Lists STANDARD and the styles the pages' fonts use.
FilterStatus WriteDxfStyleTable(DxfOutput& output, const ExportModel& model);

}  // namespace kvr
