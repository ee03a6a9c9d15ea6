// The Ami Pro drawing writer: its state for one library instance, the
// attribute parts and coordinate rules its records share, its kind table
// and its save stage (KVRSAVESDW).
//
// Every coordinate written after a record head goes through, in order: the
// frame transform (points only), the units rule, then the file's offsets, which move a drawing whose frame
// starts at negative coordinates to start at 0.
#pragma once

#include <cstdint>

#include "kvr/export_geometry/export_transform.h"
#include "kvr/export_geometry/node_walk.h"
#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/progress.h"
#include "kvr/sdw_export/sdw_format.h"
#include "kvrfilter.h"

namespace kvr::sdw {

struct SdwWriterState {
    ExportModel* model = nullptr;
    ExportNodeCursor cursor;  // page index, current page and node, current kind
    // Made from the model frame; its target orientation is 0.
    ExportTransform transform;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    // File units (1/1440 inch) per unit of the metafile's nodes.
    double scale = 1.0;
    // Attribute lookups; a path group's node stands for its members'.
    AttributeLookup attributes;
    // The object loop's last progress report; kept from one conversion to
    // the next.
    ProgressStep progress;
};

extern SdwWriterState gSdw;

// ---- Coordinates -------------------------------------------------------------

// The units rule. Nodes (and models) without EXPORT_UNITS_1440 hold points:
// a coordinate becomes its 16-bit product with 20 plus one half, truncated
// toward zero (-3 gives -59); a size the product itself (-3 gives -60); a
// pen width byte the low byte of its product with 20. The metafile's nodes
// are in its own units: each value is multiplied by gSdw.scale and rounded,
// held inside 16 bits (a pen width inside its byte, at least 1 when the
// pen had a width).
int16_t SdwCoordinate(uint16_t flags, int16_t value);
int16_t SdwSize(uint16_t flags, int16_t value);
uint8_t SdwPenWidth(uint16_t flags, uint8_t width);

// File units per metafile unit for a frame: 1440 over the units per inch,
// made smaller when the frame, moved to start at 0 or beyond, would pass
// 32767.
double SdwScale(uint16_t unitsPerInch, const Box16& frame);

// The point or box moved by the file's offsets.
Point16 SdwOffsetPoint(Point16 point);
Box16 SdwOffsetBox(const Box16& box);

// A record box: turned into the output frame (by the node's rotation and the
// frame transform) when the frame's orientation is not 0, then converted by
// the units rule in place. The box the record's body repeats.
Box16 PrepareSdwRecordBox(const ExportNode& node, Box16 box);
// Offsets 4 to 15 of the record head: the box moved by the offsets, 4 zeros.
void AppendSdwRecordBox(SdwRecord& record, const Box16& box);

// Points of the node after the frame transform and the units rule, and
// before the offsets.
void PrepareSdwLine(const ExportNode& node, LineData& line);
void PrepareSdwPoints(const ExportNode& node, PolyPointsData& list);

// ---- Attribute parts -----------------------------------------------------------

// The pen part: 7 bytes with the line-end byte for open figures, 6 for
// closed ones; zeros (but the line-end byte) without a pen.
void AppendSdwPen(SdwRecord& record, const ExportNode& node, bool open);
// Start code in the low nibble, end code in the high one; 0 without the
// attribute.
uint8_t SdwLineEnds(const ExportNode& node);
// The 18-byte fill part; zeros without a brush.
void AppendSdwBrush(SdwRecord& record, const ExportNode& node);
// The fill code of a brush style word.
uint16_t SdwFillCode(uint16_t styleCode);

// ---- Records ---------------------------------------------------------------------

using SdwKindWriter = FilterStatus (*)(SdwOutput& output, const ExportNode& node);

using ExportKindEntry = KindWriterRow<SdwKindWriter>;
extern const ExportKindEntry gSdwKindTable[10];

// The row of the first entry of the kind (its low byte), or -1.
int FindKindWriter(uint16_t kind);

// Figures (sdw_figures.cpp).
FilterStatus WriteSdwLine(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwPolyPoints(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwArc(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwRectangle(SdwOutput& output, const ExportNode& node);
// Objects (sdw_objects.cpp).
FilterStatus WriteSdwText(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwGroup(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwMetafileComment(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwBitmap(SdwOutput& output, const ExportNode& node);
FilterStatus WriteSdwPoints(SdwOutput& output, const ExportNode& node);

// Runs the kind table's writer of a node: 420 for a kind of 9 or more.
FilterStatus WriteSdwNode(SdwOutput& output, const ExportNode& node);

// KVRSAVESDW: writes the model to the output named by name and releases the
// model on every path. options may be null.
FilterStatus SaveSdw(const char* name, ExportModel* model, FilterOptions* options);

}  // namespace kvr::sdw
