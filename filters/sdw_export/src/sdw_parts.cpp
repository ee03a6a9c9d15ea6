// The coordinate rules and the attribute parts every record writer shares.
#include <algorithm>
#include <cmath>

#include "kvr/exportmodel/fixed_point.h"
#include "kvr/metafile/unit_scale.h"
#include "kvr/sdw_export/sdw_writer.h"

namespace kvr::sdw {

namespace {

bool InPoints(uint16_t flags) { return (flags & EXPORT_UNITS_1440) == 0; }

// The multiplication is done in int and the cast keeps the low 16 bits, so products stay in range
// only for values from -1638 to 1638 (1638 gives 32760).
int16_t Product20(int16_t value) { return static_cast<int16_t>(value * 20); }

// lround takes halves away from zero. The result stays 32-bit so that callers can clamp it before
// narrowing.
int32_t Scaled(int16_t value) { return static_cast<int32_t>(std::lround(value * gSdw.scale)); }

int16_t ScaledShort(int16_t value) { return static_cast<int16_t>(std::clamp<int32_t>(Scaled(value), INT16_MIN, INT16_MAX)); }

// The frame needs turning only when it does not run as the file's does.
bool FrameTurns() { return gSdw.transform.orientation != ORIENT_X_UP_Y_UP; }

// A turn can swap a box's corners, so they are put back in order, lowest x and y first.
Box16 Normalised(const Box16& box) {
    return Box16{std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::max(box.x0, box.x1),
                 std::max(box.y0, box.y1)};
}

constexpr uint8_t kLastPenStyle = 5;   // styles above are written as solid
constexpr uint8_t kLastLineEndCode = 9;

// A result never exceeds 9 and so fits the nibble SdwLineEnds packs it into.
uint8_t LineEndCode(uint8_t code) { return code <= kLastLineEndCode ? code : 0; }

}  // namespace

// Each span is measured from 0 or from the frame's lowest coordinate when that is negative: x from
// -100 to 500 spans 600, but 200 to 500 spans 500.
double SdwScale(uint16_t unitsPerInch, const Box16& frame) {
    // The coordinates are not moved to the frame's origin, only past 0.
    const int32_t spanX = std::max(frame.x0, frame.x1) - std::min({frame.x0, frame.x1, int16_t{0}});
    const int32_t spanY = std::max(frame.y0, frame.y1) - std::min({frame.y0, frame.y1, int16_t{0}});
    // The larger span decides one scale for both axes, which keeps the drawing's proportions.
    return FittedUnitScale(SDW_UNITS_PER_INCH, unitsPerInch, static_cast<uint32_t>(std::max(spanX, spanY)));
}

int16_t SdwCoordinate(uint16_t flags, int16_t value) {
    if (!InPoints(flags)) return ScaledShort(value);
    // The product plus one half, truncated toward zero.
    const int16_t product = Product20(value);
    // Truncation drops the added half from a positive product (60.5 becomes 60) but lifts a
    // negative one by 1 (-59.5 becomes -59).
    return product < 0 ? static_cast<int16_t>(product + 1) : product;
}

int16_t SdwSize(uint16_t flags, int16_t value) { return InPoints(flags) ? Product20(value) : ScaledShort(value); }

uint8_t SdwPenWidth(uint16_t flags, uint8_t width) {
    if (InPoints(flags)) return static_cast<uint8_t>(width * 20);
    // A pen that had a width keeps at least 1, even when scaling rounds it to 0.
    return width == 0 ? 0 : static_cast<uint8_t>(std::clamp<int32_t>(Scaled(width), 1, UINT8_MAX));
}

// The offsets are added after the units rule, so point must already be in file units. Sizes never
// pass through here.
Point16 SdwOffsetPoint(Point16 point) {
    return Point16{static_cast<int16_t>(point.x + gSdw.offsetX), static_cast<int16_t>(point.y + gSdw.offsetY)};
}

Box16 SdwOffsetBox(const Box16& box) {
    const Point16 a = SdwOffsetPoint({box.x0, box.y0});
    const Point16 b = SdwOffsetPoint({box.x1, box.y1});
    return Box16{a.x, a.y, b.x, b.y};
}

// The result does not include the offsets. Callers add them through AppendSdwRecordBox or
// SdwOffsetBox, and adding them here too would move the box twice.
Box16 PrepareSdwRecordBox(const ExportNode& node, Box16 box) {
    if (FrameTurns()) {
        RectangleData outline;
        outline.box = box;
        // The node's own rotation comes before the frame transform, since it is applied to the
        // untransformed box.
        if (const auto rotation = FindNodeRotation(gSdw.attributes, node)) {
            RotateNodeRectangle(outline, rotation->angle, rotation->centre);
        }
        TransformNodeRectangle(outline, gSdw.transform, 0);
        box = Normalised(outline.box);
    }
    return Box16{SdwCoordinate(node.flags, box.x0), SdwCoordinate(node.flags, box.y0),
                 SdwCoordinate(node.flags, box.x1), SdwCoordinate(node.flags, box.y1)};
}

// Must be the first append to a new record: the type, 0 byte and length word fill offsets 0 to 3,
// and fields are only added at the end.
void AppendSdwRecordBox(SdwRecord& record, const Box16& box) {
    const Box16 moved = SdwOffsetBox(box);
    record.S16(moved.x0).S16(moved.y0).S16(moved.x1).S16(moved.y1).U32(0);
}

// Changes line in place, so a caller that needs the box of the original ends must take it first,
// as WriteSdwLine does.
void PrepareSdwLine(const ExportNode& node, LineData& line) {
    if (FrameTurns()) {
        if (const auto rotation = FindNodeRotation(gSdw.attributes, node)) {
            RotateNodeLine(line, rotation->angle, rotation->centre);
        }
        TransformNodeLine(line, gSdw.transform, 0);
    }
    for (int16_t* value : {&line.startX, &line.startY, &line.endX, &line.endY}) {
        *value = SdwCoordinate(node.flags, *value);
    }
}

void PrepareSdwPoints(const ExportNode& node, PolyPointsData& list) {
    if (FrameTurns()) {
        if (const auto rotation = FindNodeRotation(gSdw.attributes, node)) {
            RotateNodePointList(list, rotation->angle, rotation->centre);
        }
        TransformNodePointList(list, gSdw.transform, 0);
    }
    // Only the points are converted here; the record box is prepared separately from its own
    // unconverted copy.
    for (Point16& point : list.points) point = {SdwCoordinate(node.flags, point.x), SdwCoordinate(node.flags, point.y)};
}

uint8_t SdwLineEnds(const ExportNode& node) {
    const auto* ends = gSdw.attributes.Find<RawAttribute>(node, AttributeType::LINE_ENDS);
    if (!ends) return 0;
    // An attribute with fewer than two bytes reads as code 0 for each missing end.
    const uint8_t start = ends->bytes.size() > 0 ? LineEndCode(ends->bytes[0]) : 0;
    const uint8_t end = ends->bytes.size() > 1 ? LineEndCode(ends->bytes[1]) : 0;
    // Start code 2 and end code 3 give 0x32.
    return static_cast<uint8_t>(start | end << 4);
}

void AppendSdwPen(SdwRecord& record, const ExportNode& node, bool open) {
    const auto* pen = gSdw.attributes.Find<PenAttribute>(node, AttributeType::PEN);
    uint8_t width = 0;
    if (pen) {
        width = static_cast<uint8_t>(RoundFixed16(pen->widthX.integer, pen->widthX.fraction));
        // A pen whose width rounds to 0 counts as 1 before conversion, which makes 20 for a node
        // in points.
        width = SdwPenWidth(node.flags, width == 0 ? 1 : width);
    }
    record.U8(width);
    if (open) record.U8(SdwLineEnds(node));
    if (!pen) {
        // The width byte is already written, leaving five: the style and four colour bytes.
        record.Zeros(SDW_CLOSED_PEN_SIZE - 1);
        return;
    }
    record.U8(pen->style <= kLastPenStyle ? static_cast<uint8_t>(pen->style) : 0);
    record.U32(pen->color);  // red, green, blue, 0
}

uint16_t SdwFillCode(uint16_t styleCode) {
    if (styleCode == BRUSH_CODE_SOLID) return 5;
    if (styleCode == BRUSH_CODE_PATTERN) return 12;
    // The six hatches: 0xC0 + 0x100 x index.
    if ((styleCode & 0xFF) == BRUSH_CODE_HATCH && (styleCode >> 8) <= 5) return static_cast<uint16_t>(6 + (styleCode >> 8));
    return 0;
}

void AppendSdwBrush(SdwRecord& record, const ExportNode& node) {
    const auto* brush = gSdw.attributes.Find<BrushAttribute>(node, AttributeType::BRUSH);
    if (!brush) {
        record.Zeros(SDW_FILL_SIZE);
        return;
    }
    constexpr uint16_t kShadedPattern = 0x80;
    const bool patterned = brush->styleCode == BRUSH_CODE_PATTERN || brush->styleCode == kShadedPattern;
    if (patterned && brush->pattern) {
        const PatternRecord& pattern = *brush->pattern;
        record.Bytes(pattern.color0).Bytes(pattern.color1).U16(SdwFillCode(brush->styleCode));
        // Only the first eight pattern bytes fit the fill part, so patternBits must hold at least
        // that many.
        record.Bytes(std::span(pattern.patternBits).first(8));
        return;
    }
    // A pattern brush that lost its block fills with no colour.
    const uint32_t colour = patterned ? 0 : brush->color;
    // Both colour fields take the same value, and zeros stand where the pattern bytes would go: 4
    // + 4 + 2 + 8 makes the 18 bytes.
    record.U32(colour).U32(colour).U16(SdwFillCode(brush->styleCode)).Zeros(8);
}

}  // namespace kvr::sdw
