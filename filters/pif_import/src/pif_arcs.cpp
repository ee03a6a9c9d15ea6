// The full and partial arcs of the PIF: their multipliers and angles are
// decoded as the PIF writes them, and the arcs drawn as the OS/2 metafile
// import draws them. A partial arc joins the current position to the start
// of its sweep and leaves the position at its end, as GOCA draws it.
#include "kvr/goca/arc_shapes.h"
#include "kvr/goca/goca_state.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

namespace {

constexpr double kRadiansPerDegree = 0.017453292222222222;

// Angles are unsigned ten-thousandths of a degree: a sweep with its top bit
// set is a large positive sweep.
double ReadAngle() { return gGoca.cursor.Dword() * 0.0001 * kRadiansPerDegree; }

// The centre, the multiplier in hundredths, the start and sweep angles.
FilterStatus ReadPartialArc(PointF p0, goca::PartialArcRules rules) {
    const PointF centre = ReadPoint();
    const double multiplier = gGoca.cursor.Word() * 0.01;
    const double start = ReadAngle();
    const double sweep = ReadAngle();
    return goca::BuildPartialArc(p0, centre, rules, multiplier, start, sweep);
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
    return ReadPartialArc(p0, goca::PartialArcRules::AtGivenPoint);
}

FilterStatus PartArcAtCP() {
    if (FilterStatus status = OpenLongOrder()) return status;
    return ReadPartialArc(CurrentPosition(), goca::PartialArcRules::AtCurrentPosition);
}

}  // namespace kvr::pif
