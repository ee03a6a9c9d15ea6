// The export drawing model: the in-memory form of a drawing on its way from a
// Windows metafile to a foreign file. One page holds a list of nodes of nine
// kinds and a table of attribute rows that nodes name by index; identical
// attribute values are stored once.
//
// Ownership is plain C++: the model owns its pages, a page its nodes and its
// attribute table, a node its kind data and index list. A bitmap spooled to a
// temporary file owns that file and removes it when the node goes, so
// releasing the model (on every path) leaves no file behind.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "kvr/exportmodel/fixed_point.h"
#include "kvr/frame/bitmap.h"
#include "kvr/metafile/record_fields.h"
#include "kvr/platform/temp_file.h"

namespace kvr {

// Model, page and node flag: coordinates are in 1/1440 inch. The metafile
// reader always sets it.
constexpr uint16_t EXPORT_UNITS_1440 = 0x100;
constexpr uint16_t NODE_COORD_FORMAT_MASK = 0x000F;

enum class ExportKind : uint16_t {
    ARC = 0,
    POLYPOINTS = 1,
    GROUP = 2,
    TEXT = 3,
    LINE = 4,
    RECTANGLE = 5,
    BITMAP = 6,
    POINTS = 7,
    COMMENT = 8,
};
// Writers reject a kind of this value or more.
constexpr uint16_t EXPORT_KIND_COUNT = 9;
const char* ExportKindName(ExportKind kind);

struct FixedBox {
    FixedCoord x0, y0, x1, y1;
    bool operator==(const FixedBox&) const = default;
};
FixedBox FixedBoxFromShorts(const Box16& box);

// ---- Kind data (coordinate format 0: 16-bit words) -------------------------

enum ArcClosure : uint16_t { ARC_OPEN = 0, ARC_CHORD = 1, ARC_PIE = 2 };

struct ArcData {
    uint16_t closure = ARC_OPEN;
    Box16 box;  // what of the ellipse it draws (ArcBounds); an ellipse's own box
    int16_t startX = 0, startY = 0, endX = 0, endY = 0;
    Box16 ellipseBox;  // left, top, right, bottom, normalised
};

struct LineData {
    int16_t startX = 0, startY = 0, endX = 0, endY = 0;
};

struct CornerSize {
    int16_t height = 0;
    int16_t width = 0;
};

struct RectangleData {
    uint16_t rounded = 0;  // 1 rounded
    Box16 box;             // left, top, right, bottom as drawn (not normalised)
    std::array<CornerSize, 4> cornerSizes{};
};

constexpr uint16_t POLY_CLOSED = 0x100;
// The points are several rings joined by zero-width seams (a PolyPolygon
// filled in a format without holes): each seam is walked once each way.
constexpr uint16_t POLY_SEAMED = 0x200;
// Filled under the non-zero rule (WINDING) rather than even-odd.
constexpr uint16_t POLY_WINDING = 0x400;
constexpr uint16_t POLY_CURVE_MODE_MASK = 0x000F;  // 0 straight segments, 1 Bezier, 2 spline, 3 parabola

struct PolyPointsData {
    uint16_t flags = 0;
    Box16 box;  // minimum and maximum of the points
    std::vector<Point16> points;
};

struct TextData {
    FixedBox box;
    std::string text;  // textLength is text.size()
};

struct BitmapData {
    uint16_t storage = BITMAP_NOT_STORED;
    FixedBox destBox;
    FixedBox sourceBox;
    // Storage 2: a complete bitmap file image (file header, information
    // header, palette, rows). Storage 1: the same bytes in tempFile.
    std::vector<uint8_t> fileImage;
    platform::OwnedTempFile tempFile;  // removed when the node goes
    uint32_t rasterOp = 0;             // the stretched records only
};

// An escape's data. box and tag stay empty from the metafile reader; writers
// that carry comments with a place and a name (the Ami Pro export) fill them.
struct CommentData {
    std::vector<uint8_t> bytes;  // byteCount is bytes.size()
    Box16 box;
    std::string tag;
};

struct ExportNode;

enum GroupSubKind : uint16_t { GROUP_PLAIN = 0, GROUP_OPEN_PATH = 1, GROUP_CLOSED_PATH = 2, GROUP_CLIP_PATH = 3 };

struct GroupData {
    uint16_t subKind = GROUP_PLAIN;
    Box16 box;
    std::vector<ExportNode> members;
};

// std::monostate stands for a node whose kind data was never made.
using NodeData = std::variant<std::monostate, ArcData, PolyPointsData, GroupData, TextData, LineData, RectangleData,
                              BitmapData, CommentData>;

struct ExportNode {
    ExportKind kind = ExportKind::ARC;
    uint16_t flags = 0;  // CoordFormat in bits 0-3, EXPORT_UNITS_1440
    NodeData data;
    // Row indexes into the page's attribute table.
    std::vector<uint16_t> attributes;
};

// Nodes in a list plus, for every group, its members at every level.
uint16_t CountExportNodes(const std::vector<ExportNode>& nodes);

// ---- Attributes -----------------------------------------------------------

enum class AttributeType : uint16_t {
    FONT = 0,
    FIXED_ROW_0 = 1,  // row 0, without data
    PEN = 2,
    FIXED_ROW_1 = 3,  // row 1, without data
    BRUSH = 4,
    TEXT_COLOR = 5,
    LINE_ENDS = 6,
    TYPE_7 = 7,
    SCALE = 8,
    TYPE_9 = 9,
    ROTATION = 10,
    TYPE_11 = 11,
    TYPE_12 = 12,
    TEXT_ALIGN = 13,
    BACKGROUND_MODE = 14,
    BACKGROUND_COLOR = 15,
    RASTER_OP = 16,
    CHAR_SPACING = 17,
};
constexpr uint16_t ATTRIBUTE_TYPE_COUNT = 18;
constexpr uint16_t ATTRIBUTE_NONE = 0xFFFF;  // an empty chain, the end of a chain, a failed lookup
const char* AttributeTypeName(AttributeType type);

enum FontStyleBits : uint16_t { FONT_BOLD = 1, FONT_ITALIC = 2, FONT_STRIKE_OUT = 4, FONT_UNDERLINE = 8 };

struct FontAttribute {
    uint16_t styleBits = 0;
    Fixed16 height;
    Fixed16 width;
    uint16_t escapement = 0;  // tenths of a degree
    uint16_t orientation = 0;
    uint8_t pitchAndFamily = 0;  // high nibble only
    uint8_t charSet = 0;
    std::array<char, 32> faceName{};  // zero-terminated
    bool operator==(const FontAttribute&) const = default;
};

// The LOGPEN style of a pen that draws nothing.
constexpr uint16_t PEN_STYLE_NULL = 5;

struct PenAttribute {
    uint16_t style = 0;  // LOGPEN style
    uint32_t color = 0;  // COLORREF
    Fixed16 widthX;
    Fixed16 widthY;
    bool operator==(const PenAttribute&) const = default;
};

// The 8 x 8 one-bit pattern of a pattern brush.
struct PatternRecord {
    uint32_t width = 0;
    uint32_t height = 0;
    std::array<uint8_t, 4> color0{};  // blue, green, red, 0 of palette entry 0
    std::array<uint8_t, 4> color1{};  // and of entry 1
    std::array<uint8_t, 32> patternBits{};
};

enum BrushStyleCode : uint16_t {
    BRUSH_CODE_HOLLOW = 0,
    BRUSH_CODE_PATTERN = 16,
    BRUSH_CODE_SOLID = 64,
    BRUSH_CODE_HATCH = 192,  // + 256 x hatch index
};

struct BrushAttribute {
    uint16_t styleCode = BRUSH_CODE_SOLID;
    uint32_t color = 0;                      // COLORREF; unused for the pattern code
    std::unique_ptr<PatternRecord> pattern;  // the pattern code only
};

// Text and background colours: the bytes blue, green, red of a COLORREF.
struct ColorAttribute {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    bool operator==(const ColorAttribute&) const = default;
};
inline ColorAttribute ColorFromColorRef(uint32_t colorRef) {
    return ColorAttribute{static_cast<uint8_t>(colorRef >> 16), static_cast<uint8_t>(colorRef >> 8),
                          static_cast<uint8_t>(colorRef)};
}

// The bits of a text alignment code: horizontally centred or right-aligned
// (left without either), vertically centred, bottom-aligned or on the
// baseline (top without any). The reference point of a TEXT node is its
// box's first corner.
constexpr uint16_t TEXT_ALIGN_CENTRE = 1;
constexpr uint16_t TEXT_ALIGN_RIGHT = 2;
constexpr uint16_t TEXT_ALIGN_MIDDLE = 4;
constexpr uint16_t TEXT_ALIGN_BOTTOM = 8;
constexpr uint16_t TEXT_ALIGN_BASELINE = 16;

// Text alignment code and background mode.
struct WordAttribute {
    uint16_t value = 0;
    bool operator==(const WordAttribute&) const = default;
};

struct RasterOpAttribute {
    uint32_t value = 0;
    bool operator==(const RasterOpAttribute&) const = default;
};

struct CharSpacingAttribute {
    std::vector<int16_t> widths;  // count is widths.size()
};

struct RotationAttribute {
    Fixed16 angle;  // tenths of a degree
    FixedCoord centerX;
    FixedCoord centerY;
    bool operator==(const RotationAttribute&) const = default;
};

// The types that no reader makes (6 to 9, 11, 12), for writers that add them.
struct RawAttribute {
    std::vector<uint8_t> bytes;
    bool operator==(const RawAttribute&) const = default;
};

using AttributeData =
    std::variant<std::monostate, FontAttribute, PenAttribute, BrushAttribute, ColorAttribute, WordAttribute,
                 RasterOpAttribute, CharSpacingAttribute, RotationAttribute, RawAttribute>;

struct AttributeEntry {
    AttributeType type = AttributeType::FIXED_ROW_0;
    AttributeData data;
    uint16_t nextOfType = ATTRIBUTE_NONE;  // the next row of the same type
};

// Whether two records of one type are the same value. Records that own a
// block (a pattern brush, a character spacing) are never the same as another:
// every selection of a pattern brush and every spacing makes its own row.
bool SameAttribute(AttributeType type, const AttributeData& row, const AttributeData& record);

// ---- Model ---------------------------------------------------------------

struct DefaultBrush {
    uint16_t style = 0;
    uint32_t color = 0x00FFFFFF;
};

struct ExportPage {
    std::string name;  // empty: writers use their default ("0" for a DXF layer)
    uint16_t flags = 0;
    FixedBox frame;
    DefaultBrush defaultBrush;
    std::vector<AttributeEntry> attributeTable;
    std::vector<ExportNode> nodes;  // the top-level list; nodeCount is nodes.size()
};

struct ExportModel {
    uint16_t flags = 0;
    FixedBox frame;                 // the metafile's frame (MetafileFrame)
    // The frame's units per inch (MetafileUnitsPerInch); the reader always
    // sets it, 0 only in a model built by other means.
    uint16_t unitsPerInch = 0;
    std::vector<ExportPage> pages;  // always one
};

// The builder's index over a page's attribute table: chain heads and tails
// per type, and the rows by value for the lookup.
class AttributeChains {
public:
    void Reset(std::vector<AttributeEntry>& table);
    // The row holding an equal record of the type, else a new row holding it;
    // ATTRIBUTE_NONE for a type that takes no record or a full table.
    uint16_t FindOrAdd(std::vector<AttributeEntry>& table, AttributeType type, AttributeData record);
    uint16_t head(AttributeType type) const { return heads_[static_cast<uint16_t>(type)]; }

private:
    std::array<uint16_t, ATTRIBUTE_TYPE_COUNT> heads_{};
    std::array<uint16_t, ATTRIBUTE_TYPE_COUNT> tails_{};
    std::unordered_map<std::string, uint16_t> rowsByValue_;
};

// Gives the model its one page with the two fixed attribute rows and resets
// the chains over the page's table. Returns the page.
ExportPage& NewExportPage(ExportModel& model, AttributeChains& chains);

uint16_t CountExportObjects(const ExportModel* model);

// Releases the whole model, temporary bitmap files included; a null model is
// nothing to do.
void FreeExportModel(ExportModel* model);

}  // namespace kvr
