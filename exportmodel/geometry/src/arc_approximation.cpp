// Arc and ellipse approximation for the export model's writers.
#include "kvr/export_geometry/arc_approximation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "kvr/export_geometry/import_curves.h"

namespace kvr {

// Derives the integer geometry the walks share from inclusive corners: x from 0 to 20 counts 21
// columns, so rxi is 10 and cx is 10. ry keeps the half that the integer axes drop: a height of 11
// gives ry 5.5 but ryi 5.
IntegerEllipse::IntegerEllipse(const Box16& r) {
    const int32_t width = std::abs(r.x1 - r.x0) + 1;
    const int32_t height = std::abs(r.y1 - r.y0) + 1;
    ry = static_cast<float>(height * 0.5);
    rxi = width / 2;
    ryi = height / 2;
    cx = (r.x0 + r.x1 + 1) / 2;
    cy = (r.y0 + r.y1 + 1) / 2;
    // The lower bound of 2 keeps the samples moving on low ellipses. With ryi 5 the quotient is 0,
    // and SampleY would stay on one line.
    step = std::max(ryi / 10, 2);
}

int32_t IntegerEllipse::Ordinate(int32_t y) const { return EllipseOrdinate(y, rxi, ryi, cy); }

namespace {

// The export model's walk: 16-bit points, the integer centre, 32-bit
// arithmetic for the steps and the ordinate.
struct IntegerWalk {
    using Point = Point16;
    // The box and the ellipse are held by reference, so both must outlive the walk built from
    // them.
    const Box16& r;
    const IntegerEllipse& e;
    int32_t cx;
    int32_t cy;
    int32_t step;

    Point16 AxisPoint(quadrant_walk::Side side) const {
        switch (side) {
            case quadrant_walk::Side::RIGHT: return {r.x1, MetaCoord(cy)};
            case quadrant_walk::Side::TOP: return {MetaCoord(cx), r.y0};
            case quadrant_walk::Side::LEFT: return {r.x0, MetaCoord(cy)};
            default: return {MetaCoord(cx), r.y1};
        }
    }
    int32_t Next(int32_t y, int32_t delta) const { return y + delta; }
    Point16 OrdinatePoint(int32_t y, int xSign) const {
        return {MetaCoord(cx + xSign * e.Ordinate(y)), static_cast<int16_t>(y)};
    }
    int32_t SampleY(size_t i) const { return r.y0 + step * static_cast<int32_t>(i); }
};

IntegerWalk WalkOf(const Box16& r, const IntegerEllipse& e) { return {r, e, e.cx, e.cy, e.step}; }

// Both sweep directions end here. The walk fills a local list, and out is written after it
// succeeds, so a failed walk leaves out as it was. The result's box is arc.box, not the ellipse
// box the walk runs on.
FilterStatus WalkSweep(const ArcData& arc, PolyPointsData& out, const quadrant_walk::Sweep& sweep) {
    const IntegerEllipse e(arc.ellipseBox);
    std::vector<Point16> p;
    gCurveStatus = WalkIntegerEllipse(arc.ellipseBox, sweep, {arc.startX, arc.startY}, {arc.endX, arc.endY}, p);
    if (gCurveStatus != STATUS_OK) return gCurveStatus;
    out.flags = (arc.closure & ARC_CLOSURE_MASK) == ARC_OPEN ? 0 : POLY_CLOSED;
    // A pie closes at the centre.
    if ((arc.closure & ARC_CLOSURE_MASK) == ARC_PIE) p.push_back(Point16{MetaCoord(e.cx), MetaCoord(e.cy)});
    out.box = arc.box;
    out.points = std::move(p);
    return gCurveStatus;
}

}  // namespace

FilterStatus WalkIntegerEllipse(const Box16& box, const quadrant_walk::Sweep& sweep, Point16 start, Point16 end,
                                std::vector<Point16>& points) {
    const IntegerEllipse e(box);
    return quadrant_walk::Walk(sweep, WalkOf(box, e), start, end, points);
}

FilterStatus IntegerEllipseRing(const Box16& box, double halfHeight, std::vector<Point16>& points) {
    const IntegerEllipse e(box);
    return quadrant_walk::Ring(WalkOf(box, e), halfHeight, points);
}

// Start, end and closure are not read. The ring gets flags 0, and its box is the ellipse box
// rather than arc.box.
FilterStatus EllipseNodeToPolyPoints(const ArcData& arc, PolyPointsData& out) {
    const Box16& r = arc.ellipseBox;
    std::vector<Point16> p;
    // Any 16-bit box stays far below the ring's point limit.
    gCurveStatus = IntegerEllipseRing(r, IntegerEllipse(r).ry, p);
    if (gCurveStatus != STATUS_OK) return gCurveStatus;
    out.flags = 0;
    out.box = r;
    out.points = std::move(p);
    return gCurveStatus;
}

FilterStatus ArcSweepToPolyPoints(const ArcData& arc, PolyPointsData& out) {
    return WalkSweep(arc, out, quadrant_walk::kCounterClockwise);
}

FilterStatus ArcSweepFlippedToPolyPoints(const ArcData& arc, PolyPointsData& out) {
    return WalkSweep(arc, out, quadrant_walk::kClockwise);
}

// The order of the tests matters. The mirror mark is written into the caller's record first, even
// when an ellipse follows. Equal ends are handled before the closure check, so closure 3 still
// gives an ellipse there but STATUS_BAD_FORMAT for a real arc.
FilterStatus ArcNodeToPolyPoints(ArcData& arc, PolyPointsData& out, const ExportTransform& transform) {
    gCurveStatus = STATUS_OK;
    if (transform.orientation == ORIENT_X_UP_Y_DOWN) arc.closure = (arc.closure & 0xFF0F) | ARC_MIRRORED;
    if (arc.startX == arc.endX && arc.startY == arc.endY) return EllipseNodeToPolyPoints(arc, out);
    if ((arc.closure & ARC_CLOSURE_MASK) > ARC_PIE) return gCurveStatus = STATUS_BAD_FORMAT;
    // The mark in the record decides the direction, not the transform, so an arc that arrives
    // already marked is walked clockwise in any frame.
    if (arc.closure & ARC_MIRRORED) return ArcSweepFlippedToPolyPoints(arc, out);
    return ArcSweepToPolyPoints(arc, out);
}

}  // namespace kvr
