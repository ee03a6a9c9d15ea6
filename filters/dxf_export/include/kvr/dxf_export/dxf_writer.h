// The DXF writer: its state for one library instance, its kind table and
// its save stage (KVRSAVEDXF).
//
// A conversion writes the HEADER (computed extents and the scale divisor),
// the TABLES (fixed viewport and line types, one layer per page, the text
// styles used), an empty BLOCKS section and the ENTITIES, one writer per node
// kind; every entity's coordinates pass through the writer transform, then
// x' = (x + offsetX) / divisorX and y' = (y + offsetY) / divisorY.
#pragma once

#include <cstdint>
#include <string_view>

#include "kvr/dxf_export/dxf_groups.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/export_geometry/node_walk.h"
#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/progress.h"
#include "kvrfilter.h"

namespace kvr {

struct DxfWriterState {
    ExportModel* model = nullptr;
    ExportNodeCursor cursor;  // page index, current page and node, current kind
    // The object loop's last progress report; kept from one conversion to
    // the next.
    ProgressStep progress;
    int16_t precision = 0;  // decimals of the entities' reals
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float divisorX = 1.0f;
    float divisorY = 1.0f;
    ExportTransform transform;
    // Attribute lookups; a path group's node stands for its members'.
    AttributeLookup attributes;
};

extern DxfWriterState gDxfWriter;

// The decimals of every coordinate written: the entities' and the extents'.
constexpr int16_t DXF_ENTITY_PRECISION = 4;

using DxfKindWriter = FilterStatus (*)(DxfOutput& output, const ExportNode& node);

using ExportKindEntry = KindWriterRow<DxfKindWriter>;

constexpr uint8_t DXF_KIND_TABLE_END = KIND_TABLE_END;
extern const ExportKindEntry gDxfKindTable[10];

// The row of the first entry of the kind, or -1.
int FindKindWriter(uint16_t kind);

// KVRSAVEDXF: writes the model to the output named by name and releases the
// model on every path. options may be null.
FilterStatus SaveDxf(const char* name, ExportModel* model, FilterOptions* options);

}  // namespace kvr
