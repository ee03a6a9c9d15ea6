// Coordinates of a node brought into the drawing: 16-bit values of format
// 0, mirrored from the source orientation into the drawing's (x right, y
// down), then made relative to the open group levels.
#include <cmath>

#include "kvr/drw_export/mgx_writer.h"

namespace kvr::mgx {

namespace {

// ORIENT_X_UP_Y_UP mirrors neither axis and ORIENT_X_DOWN_Y_DOWN mirrors both; the other two
// mirror one axis each.
bool MirrorsX(uint16_t orientation) { return orientation == ORIENT_X_DOWN_Y_DOWN || orientation == ORIENT_X_DOWN_Y_UP; }
bool MirrorsY(uint16_t orientation) { return orientation == ORIENT_X_UP_Y_DOWN || orientation == ORIENT_X_DOWN_Y_DOWN; }

// A scale of 0 would collapse every coordinate: it divides as 1.
double Divisor(float scale) { return scale == 0.0f ? 1.0 : scale; }

// The quotient is cut towards zero, not rounded: value 7 with origin 10 and scale 2 gives -1.5 and
// so -1. The cast then keeps the low 16 bits.
int16_t Relative(int32_t value, int16_t origin, float scale) {
    return static_cast<int16_t>(static_cast<int32_t>(std::trunc((value - origin) / Divisor(scale))));
}

}  // namespace

// WORD takes the integer part alone, and only LONG and FIXED_COORD use the divisor, which SaveMgx
// sets to 1.
FilterStatus ConvertMgxCoordinate(uint16_t format, FixedCoord value, int16_t& result) {
    const int16_t divisor = static_cast<int16_t>(gMgxWriter.transform.divisor);
    switch (static_cast<CoordFormat>(format)) {
        case CoordFormat::WORD: result = static_cast<int16_t>(value.integer); return STATUS_OK;
        case CoordFormat::LONG:
            result = DivideShortSafe(static_cast<int16_t>(value.integer), divisor);
            return STATUS_OK;
        case CoordFormat::FIXED16:
            result = RoundFixed16(static_cast<int16_t>(value.integer), value.fraction);
            return STATUS_OK;
        case CoordFormat::FIXED_COORD:
            result = DivideRoundAway(value.integer, static_cast<int16_t>(value.fraction), divisor);
            return STATUS_OK;
    }
    // A format outside the four leaves result as it was, so callers must test the status before
    // using it.
    return STATUS_BAD_FORMAT;
}

FilterStatus CheckMgxCoordFormat(const ExportNode& node) {
    return (node.flags & NODE_COORD_FORMAT_MASK) <= static_cast<uint16_t>(CoordFormat::FIXED_COORD) ? STATUS_OK
                                                                                                    : STATUS_BAD_FORMAT;
}

void MapMgxPoint(int16_t& x, int16_t& y) {
    const ExportTransform& t = gMgxWriter.transform;
    // Mirroring reflects within the frame: with minX 0 and maxX 100, 30 becomes 70. It comes
    // before the levels because the frame is in page coordinates, not in a group's.
    if (MirrorsX(t.orientation)) x = static_cast<int16_t>(t.minX + t.maxX - x);
    if (MirrorsY(t.orientation)) y = static_cast<int16_t>(t.minY + t.maxY - y);
    // At level -1 no group is open and the loop does not run. With two levels of scale 1 and
    // origins 10 and 5, 40 becomes 25.
    for (int16_t level = t.level; level >= 0; --level) {
        const TransformLevel& l = t.levels[level];
        x = Relative(x, l.originX, l.xScale);
        y = Relative(y, l.originY, l.yScale);
    }
}

void MapMgxBox(Box16& box) {
    const uint16_t orientation = gMgxWriter.transform.orientation;
    MapMgxPoint(box.x0, box.y0);
    MapMgxPoint(box.x1, box.y1);
    // A mirrored edge changes sides: 10 to 30 in a frame of 0 to 100 maps to 90 to 70, and the
    // swap makes it 70 to 90 again.
    if (MirrorsX(orientation)) std::swap(box.x0, box.x1);
    if (MirrorsY(orientation)) std::swap(box.y0, box.y1);
}

// Takes a distance, not a position: the caller has already subtracted the origin, and the scale is
// that of the current attributes.
int16_t ScaledX(int32_t value) { return Relative(value, 0, gMgxWriter.attr.xScale); }
int16_t ScaledY(int32_t value) { return Relative(value, 0, gMgxWriter.attr.yScale); }

}  // namespace kvr::mgx
