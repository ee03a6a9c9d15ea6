// The full and partial arcs of the PIF: their multipliers and angles are
// decoded as the PIF writes them, and shaped as the OS/2 metafile import
// shapes them.
#include <cmath>

#include "kvr/goca/arc_shapes.h"
#include "kvr/goca/goca_state.h"
#include "pif_loader.h"

namespace kvr::pif {

namespace {

constexpr double kRadiansPerDegree = 0.017453292222222222;

// Angles are unsigned ten-thousandths of a degree: a sweep with its top bit
// set is a large positive sweep.
double ReadAngle() { return gGoca.cursor.Dword() * 0.0001 * kRadiansPerDegree; }

PointF Truncated(float x, float y) { return PointF{std::trunc(x), std::trunc(y)}; }

// The arc from start to start + sweep about centre, and the line that joins
// p0 to the arc's point at start + sweep; the current position is left at
// the point at start. Both objects widen the drawing's box.
FilterStatus BuildPartialArc(PointF p0, goca::PartialArcRules rules) {
    const PointF centre = ReadPoint();
    const double multiplier = gGoca.cursor.Word() * 0.01;
    const double start = ReadAngle();
    const double sweep = ReadAngle();

    if (FilterStatus status = NewObject()) return status;
    DrawObject* arc = gGoca.currentObject;
    arc->kind = KIND_ARC;
    arc->fillStyle = gGoca.attributes.fillCode;
    goca::ShapePartialArc(arc, centre, rules, multiplier, start, sweep);
    const PointF sweepEnd = Truncated(arc->startX, arc->startY);
    const PointF sweepStart = Truncated(arc->endX, arc->endY);
    arc->startX = sweepEnd.x;
    arc->startY = sweepEnd.y;
    arc->endX = sweepStart.x;
    arc->endY = sweepStart.y;
    FinishObjectExtents(arc);

    if (FilterStatus status = NewObject()) return status;
    DrawObject* line = gGoca.currentObject;
    line->kind = KIND_LINE;
    line->startX = p0.x;
    line->startY = p0.y;
    line->endX = sweepEnd.x;
    line->endY = sweepEnd.y;
    line->box = PointBox(p0);
    WidenBox(line->box, sweepEnd);
    FinishObjectExtents(line);

    SetCurrentPosition(sweepStart.x, sweepStart.y);
    return STATUS_OK;
}

}  // namespace

// The centre, then the multiplier: integer part high, the low byte in steps
// of 0.008, its fraction kept.
FilterStatus FullArc() {
    if (FilterStatus status = OpenLongOrder()) return status;
    const PointF centre = ReadPoint();
    SetCurrentPosition(centre.x, centre.y);
    const uint16_t word = gGoca.cursor.Word();
    return goca::BuildFullArc((word >> 8) + (word & 0xFF) * 0.008);
}

FilterStatus PartialArc() {
    if (FilterStatus status = OpenLongOrder()) return status;
    const PointF p0 = ReadPoint();
    return BuildPartialArc(p0, goca::PartialArcRules::AtGivenPoint);
}

FilterStatus PartArcAtCP() {
    if (FilterStatus status = OpenLongOrder()) return status;
    return BuildPartialArc(CurrentPosition(), goca::PartialArcRules::AtCurrentPosition);
}

}  // namespace kvr::pif
