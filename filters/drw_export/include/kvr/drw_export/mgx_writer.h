// KVROMGX's writer: the export model as a Micrografx drawing (DRW).
//
// The drawing is the fixed header records, one Symbol record per node with
// the data records it needs (Polygon points, Font and Text for labels,
// Palette and Band records for bitmaps), and the EofFile record, framed and
// run-length coded by the DRW format library. Coordinates are the model's
// 16-bit values, mirrored into the drawing's orientation (x right, y down)
// and made relative to the open group levels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kvr/drw/record_format.h"
#include "kvr/drw/symbol_block.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/export_geometry/node_walk.h"
#include "kvr/exportmodel/drawing_units.h"
#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/progress.h"
#include "kvrfilter.h"

namespace kvr::mgx {

// A Polygon record holds at most this many points: its length, 4 bytes a
// point, is a 16-bit count.
constexpr uint32_t kMaxRecordPoints = 16383;
// Rows of a bitmap's bands fill at most this many bytes (at least one row).
constexpr uint32_t kBandRowBytes = 8500;
// A band of one row must fit a record with its 8-byte head.
constexpr uint32_t kMaxBandRow = 65535 - 8;

// The attributes of the node being written, defaults first.
struct MgxAttributeState {
    uint8_t penStyle = 0;
    bool penLoaded = false;  // a pen attribute of the node's own
    uint32_t penColor = 0;
    int16_t penWidthX = 1;
    int16_t penWidthY = 1;
    uint8_t penOption = 0;  // type 6
    uint8_t option = 0;     // type 7
    uint8_t brushStyle = 0;
    uint32_t brushColor = 0x00FFFFFF;
    uint8_t fontStyle = 0;
    int16_t fontHeight = 12;
    int16_t fontWidth = 12;
    uint16_t fontEscapement = 0;
    std::string faceName;
    uint32_t textColor = 0;
    uint8_t textAlign = 0;
    bool rotated = false;  // a rotation attribute was loaded
    int16_t angle = 0;
    int16_t centreX = 0;
    int16_t centreY = 0;
    float xScale = 1.0f;
    float yScale = 1.0f;
    uint32_t backgroundColor = 0x00FFFFFF;
};

// The bytes of the drawing on their way to the output: records gather in
// a buffer that goes to the stream in large writes.
class MgxOutput {
public:
    explicit MgxOutput(PagedFile* stream) : stream_(stream) {}
    // A record, framed and coded: 0 or STATUS_WRITE.
    FilterStatus Record(drw::RecordType type, std::span<const uint8_t> body);
    FilterStatus Symbol(const drw::SymbolBlock& block) { return Record(drw::RecordType::Symbol, block.bytes()); }
    // Everything still buffered: 0 or STATUS_WRITE.
    FilterStatus Flush();

private:
    PagedFile* stream_;
    std::vector<uint8_t> pending_;
};

struct MgxWriterState {
    const FilterOptions* options = nullptr;
    ExportTransform transform;
    int16_t originX = 0;  // the drawing origin: the frame's smaller corner
    int16_t originY = 0;
    AttributeLookup attributes = AttributeLookup(nullptr);
    const ExportPage* page = nullptr;
    uint8_t fontId = 0xFF;  // the last font id given
    uint32_t nodeCount = 0;
    uint32_t nodesWritten = 0;
    MgxAttributeState attr;
};

extern MgxWriterState gMgxWriter;

// KVRSAVEMGX: writes the model to the output named by name and releases it
// on every path. options may be null.
FilterStatus SaveMgx(const char* name, ExportModel* model, FilterOptions* options);

// The fixed header records, the Resolution and Page records in units.
FilterStatus WriteMgxHeader(MgxOutput& output, uint16_t unitsPerInch);
FilterStatus WriteMgxTrailer(MgxOutput& output);
// Writes a node list, group members after their group.
FilterStatus WriteMgxObjectList(MgxOutput& output, std::vector<ExportNode>& nodes);

// Attributes.
FilterStatus LoadMgxAttributes(const ExportNode& node);
// The fields every kind has, from the attribute state; called last.
void FinishMgxBlock(drw::SymbolBlock& block);

// Coordinates (format 0, mapped into the drawing's frame and the open
// group levels).
// A coordinate of the node's format as a 16-bit value: 350 for a format
// above 3.
FilterStatus ConvertMgxCoordinate(uint16_t format, FixedCoord value, int16_t& result);
FilterStatus CheckMgxCoordFormat(const ExportNode& node);
void MapMgxPoint(int16_t& x, int16_t& y);
// Mirrored boxes keep their first corner the smaller one.
void MapMgxBox(Box16& box);
// A value relative to Pos, divided by the node's scale (0 taken as 1).
int16_t ScaledX(int32_t value);
int16_t ScaledY(int32_t value);

// The node writers.
using MgxKindWriter = FilterStatus (*)(MgxOutput& output, ExportNode& node);
struct MgxKindEntry {
    const char* name;
    uint8_t kind;
    MgxKindWriter writer;
};
extern const MgxKindEntry gMgxKindTable[10];

FilterStatus WriteMgxArc(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxPolyPoints(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxGroup(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxText(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxLine(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxRectangle(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxBitmap(MgxOutput& output, ExportNode& node);
FilterStatus WriteMgxNothing(MgxOutput& output, ExportNode& node);
// Closes the group level a group writer opened, if it opened one.
void CloseMgxGroup(const ExportNode& group);

}  // namespace kvr::mgx
