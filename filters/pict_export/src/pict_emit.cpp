// The opcode emitters, the cached drawing state and the polygon records.
#include "kvr/pict_export/pict_emit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/byte_order.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pict/pict_format.h"

namespace kvr::pict_export {

using namespace pict;

PictWriterState gPict;

void ResetPictWriter(PagedFile* output, const FilterOptions* options) {
    const uint16_t commentKind = gPict.commentKind;
    gPict = PictWriterState{};
    gPict.output = output;
    gPict.options = options;
    gPict.macHeader = !(options && (options->flags & OPT_NO_MAC_HEADER));
    gPict.commentKind = commentKind;
}

FilterStatus EmitPictBytes(const void* bytes, uint32_t count) {
    if (gPict.status != STATUS_OK || count == 0) return gPict.status;
    if (!gPict.output || WritePagedBytes(gPict.output, bytes, count) != static_cast<int64_t>(count)) {
        gPict.status = STATUS_WRITE;
    }
    return gPict.status;
}

FilterStatus EmitPictByte(uint8_t value) { return EmitPictBytes(&value, 1); }

FilterStatus EmitPictWord(uint16_t value) {
    uint8_t word[2];
    PutBE16(word, value);
    return EmitPictBytes(word, 2);
}

FilterStatus EmitPictLong(uint32_t value) {
    uint8_t longValue[4];
    PutBE32(longValue, value);
    return EmitPictBytes(longValue, 4);
}

FilterStatus EmitPictOpcode(uint16_t opcode) { return EmitPictWord(opcode); }

FilterStatus EmitPictPad(uint32_t count) { return (count & 1) ? EmitPictByte(0) : gPict.status; }

namespace {

int16_t ScaleBy(int32_t value, float scale) {
    const float quotient = static_cast<float>(value) / scale;
    return ClampToInt16(TruncToInt32(static_cast<double>(quotient)));
}

}  // namespace

int16_t ScaleX(int32_t x) { return ScaleBy(x, gPict.xScale); }
int16_t ScaleY(int32_t y) { return ScaleBy(y, gPict.yScale); }

FilterStatus WritePictPoint(int32_t x, int32_t y) {
    EmitPictWord(static_cast<uint16_t>(ScaleY(y)));
    return EmitPictWord(static_cast<uint16_t>(ScaleX(x)));
}

FilterStatus WritePictRectCoords(const Box16& box) {
    WritePictPoint(box.x0, box.y0);
    return WritePictPoint(box.x1, box.y1);
}

// ---- Drawing state ---------------------------------------------------------

FilterStatus SetPictPenSize(int16_t width, int16_t height) {
    if (width == gPict.lastPenWidth && height == gPict.lastPenHeight) return gPict.status;
    gPict.lastPenWidth = width;
    gPict.lastPenHeight = height;
    EmitPictOpcode(OP_PN_SIZE);
    EmitPictWord(static_cast<uint16_t>(height));
    return EmitPictWord(static_cast<uint16_t>(width));
}

namespace {

// RGBColor: each 8-bit channel of the COLORREF as a 16-bit component (v * 257).
FilterStatus WriteRgbColor(uint32_t color) {
    for (int shift : {0, 8, 16}) {
        const uint16_t channel = static_cast<uint16_t>((color >> shift) & 0xFF);
        EmitPictWord(static_cast<uint16_t>(channel * 257));
    }
    return gPict.status;
}

FilterStatus SetCachedColor(uint32_t color, uint32_t& cached, uint16_t opcode) {
    if (color == cached) return gPict.status;
    cached = color;
    EmitPictOpcode(opcode);
    return WriteRgbColor(color);
}

}  // namespace

FilterStatus SetPictForeColor(uint32_t color) { return SetCachedColor(color, gPict.lastForeColor, OP_RGB_FG_COLOR); }
FilterStatus SetPictBackColor(uint32_t color) { return SetCachedColor(color, gPict.lastBackColor, OP_RGB_BK_COLOR); }

FilterStatus SetPictPenPattern(uint8_t penStyle) {
    uint16_t word = 0xFFFF;
    switch (penStyle & 0x0F) {
        case PEN_DASH: word = 0x0F00; break;
        case PEN_DOT: word = 0x000F; break;
        case PEN_DASH_DOT: word = 0x0F0F; break;
        case PEN_DASH_DOT_DOT: word = 0x0FFF; break;
        case PEN_NONE: word = 0x0000; break;
        default: break;
    }
    EmitPictOpcode(OP_PN_PAT);
    for (int i = 0; i < 4; ++i) EmitPictWord(word);
    return gPict.status;
}

FilterStatus SetPictPatternBytes(const uint8_t (&pattern)[8]) {
    EmitPictOpcode(OP_PN_PAT);
    return EmitPictBytes(pattern, sizeof pattern);
}

FilterStatus SetPictPenMode(int16_t rop2) {
    uint16_t mode = MODE_PAT_COPY;
    switch (rop2) {
        case 7: mode = MODE_PAT_XOR; break;      // R2_XORPEN
        case 12: mode = MODE_NOT_PAT_OR; break;  // R2_MERGENOTPEN
        case 15: mode = MODE_PAT_OR; break;      // R2_MERGEPEN
        default: break;
    }
    EmitPictOpcode(OP_PN_MODE);
    return EmitPictWord(mode);
}

FilterStatus SetPenModeBeforeObject(const ShapeObject& object) { return SetPictPenMode(object.rop2); }

FilterStatus SetScaledPenSize(ShapeObject& object) {
    // Windows draws a dashed or dotted pen wider than one unit solid.
    const uint8_t style = object.penStyle & 0x0F;
    if (style >= PEN_DASH && style <= PEN_DASH_DOT_DOT && std::max(object.penWidthX, object.penWidthY) > 1) {
        object.penStyle = static_cast<uint8_t>((object.penStyle & 0xF0) | PEN_SOLID);
    }
    // A cosmetic pen (width 0) draws one point wide at any scale.
    auto scaled = [](int16_t width, int16_t (*scale)(int32_t)) {
        return width == 0 ? gPict.onePointPen : std::max<int16_t>(1, scale(width));
    };
    object.penWidthX = scaled(object.penWidthX, ScaleX);
    object.penWidthY = scaled(object.penWidthY, ScaleY);
    return SetPictPenSize(object.penWidthX, object.penWidthY);
}

bool HasNullPen(const ShapeObject& object) { return object.penStyle == PEN_NONE; }

uint8_t FillCode(const ShapeObject& object) { return object.fillStyle & 0xF0; }

namespace {

// The hatch patterns by hatch style: horizontal, vertical, forward and
// backward diagonal, cross, diagonal cross; styles above 5 take the last.
constexpr uint8_t kHatchPatterns[6][8] = {
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, {0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22},
    {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE}, {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77},
    {0xEE, 0xEE, 0xEE, 0x00, 0xEE, 0xEE, 0xEE, 0x00}, {0x77, 0xAA, 0xDD, 0xAA, 0x77, 0xAA, 0xDD, 0xAA},
};

constexpr uint8_t kDibInfoHeaderByte = 0x28;
constexpr size_t kDibInfoHeaderSize = 40;
// Pattern DIBs are two-colour: the rows follow the header and two palette entries.
constexpr size_t kPatternRowsOffset = kDibInfoHeaderSize + 8;

// The 8 pattern rows of a block; false when it does not hold them.
bool PatternRows(const std::vector<uint8_t>& block, uint8_t (&pattern)[8]) {
    if (!block.empty() && block[0] == kDibInfoHeaderByte) {
        if (block.size() < kDibInfoHeaderSize) return false;
        const uint64_t width = GetU32(&block[4]);
        const uint64_t bitCount = uint64_t{block[14]} | uint64_t{block[15]} << 8;
        const uint64_t rowLength = ((width + 7) / 8 * bitCount + 3) & ~uint64_t{3};
        if (block.size() < kPatternRowsOffset + 7 * rowLength + 1) return false;
        // Stored bottom row first; the pattern's top row first.
        for (size_t row = 0; row < 8; ++row) pattern[7 - row] = block[kPatternRowsOffset + row * rowLength];
        return true;
    }
    if (block.size() < 8) return false;
    std::memcpy(pattern, block.data(), 8);
    return true;
}

FilterStatus PaintWithPattern(const uint8_t (&pattern)[8], const ShapeObject& object, uint32_t brushColor) {
    SetPictForeColor(object.bkColor);
    SetPictBackColor(brushColor);
    return SetPictPatternBytes(pattern);
}

}  // namespace

FilterStatus SetPictFillFromPattern(const ShapeObject& object, uint32_t brushColor) {
    uint8_t pattern[8];
    if (!PatternRows(object.pattern, pattern)) return gPict.status;
    return PaintWithPattern(pattern, object, brushColor);
}

FilterStatus PrepareFill(ShapeObject& object) {
    switch (FillCode(object)) {
        case FILL_SOLID:
            // The brush colour as the foreground of a solid pattern: readers
            // that paint with the foreground alone (Scribus) draw it too.
            SetPictForeColor(object.fillColor);
            return SetPictPenPattern(PEN_SOLID);
        case FILL_PATTERN: return SetPictFillFromPattern(object, object.fillColor);
        case FILL_HATCHED: {
            if (!object.pattern.empty()) return SetPictFillFromPattern(object, object.fillColor);
            const size_t style = std::min<size_t>(object.fillStyle & 0x0F, 5);
            return PaintWithPattern(kHatchPatterns[style], object, object.fillColor);
        }
        default: return gPict.status;
    }
}

// ---- Polygons --------------------------------------------------------------

namespace {

// The points scaled, each one dropped that repeats the scaled point before it.
std::vector<Point16> ScaledDistinctPoints(std::span<const Point16> points) {
    std::vector<Point16> scaled;
    scaled.reserve(points.size());
    for (const Point16& p : points) {
        const Point16 q{ScaleX(p.x), ScaleY(p.y)};
        if (scaled.empty() || !(q == scaled.back())) scaled.push_back(q);
    }
    return scaled;
}

FilterStatus WriteScaledPoint(const Point16& p) {
    EmitPictWord(static_cast<uint16_t>(p.y));
    return EmitPictWord(static_cast<uint16_t>(p.x));
}

// box is in PICT units already.
FilterStatus WritePolygonRecord(uint16_t opcode, std::span<const Point16> scaled, const Box16& box, bool close) {
    const uint32_t count = static_cast<uint32_t>(scaled.size()) + (close ? 1 : 0);
    EmitPictOpcode(opcode);
    EmitPictWord(static_cast<uint16_t>(kPolygonHeaderSize + kPointSize * count));
    for (int16_t edge : {box.y0, box.x0, box.y1, box.x1}) EmitPictWord(static_cast<uint16_t>(edge));
    for (const Point16& p : scaled) WriteScaledPoint(p);
    if (close) WriteScaledPoint(scaled.front());
    return gPict.status;
}

Box16 ScaledBox(const Box16& box) { return {ScaleX(box.x0), ScaleY(box.y0), ScaleX(box.x1), ScaleY(box.y1)}; }

// An outline of more points than one record holds goes on in further
// records, each starting where the one before ended, so the line runs on.
FilterStatus WriteOpenRecords(std::span<const Point16> all, const Box16& box) {
    size_t start = 0;
    do {
        const size_t count = std::min<size_t>(all.size() - start, kPolygonMaxPoints);
        if (WritePolygonRecord(OP_FRAME_POLY, all.subspan(start, count), box, false)) return gPict.status;
        start += count - 1;
    } while (start + 1 < all.size());
    return gPict.status;
}

// A fill of more points than one record holds: fans from the first point,
// each a run of the ring closed through that point. The fans' edges to the
// first point cancel in pairs, so together they cover the ring's area (the
// whole of it, without overlaps, where the ring is star-shaped around its
// first point, as convex rings and most outlines of plots are).
FilterStatus WriteFilledFans(std::span<const Point16> ring) {
    const size_t run = kPolygonMaxPoints - 2;  // the first point and the closing one
    std::vector<Point16> fan;
    fan.reserve(run + 1);
    for (size_t start = 1; start + 1 < ring.size(); start += run - 1) {
        const size_t end = std::min(ring.size(), start + run);
        fan.assign(1, ring.front());
        fan.insert(fan.end(), ring.begin() + static_cast<std::ptrdiff_t>(start),
                   ring.begin() + static_cast<std::ptrdiff_t>(end));
        if (WritePolygonRecord(OP_PAINT_POLY, fan, BoundsOf(fan), true)) return gPict.status;
        if (end == ring.size()) break;
    }
    return gPict.status;
}

}  // namespace

FilterStatus WritePictClosedPolyData(uint16_t opcode, std::span<const Point16> points, const Box16& box) {
    if (points.empty()) return gPict.status;
    std::vector<Point16> scaled = ScaledDistinctPoints(points);
    // The closing point counts too.
    if (scaled.size() + 1 <= kPolygonMaxPoints) return WritePolygonRecord(opcode, scaled, ScaledBox(box), true);
    if (opcode == OP_PAINT_POLY) return WriteFilledFans(scaled);
    scaled.push_back(scaled.front());
    return WriteOpenRecords(scaled, ScaledBox(box));
}

FilterStatus WritePictOpenPolyData(std::span<const Point16> points, const Box16& box) {
    if (points.empty()) return gPict.status;
    return WriteOpenRecords(ScaledDistinctPoints(points), ScaledBox(box));
}

}  // namespace kvr::pict_export
