// RA, RP, RR, EA, ER: rectangles; CI: circles; AA, AR: arcs; EW, WG: wedges.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "kvr/hpgl_import/command_table.h"
#include "kvr/hpgl_import/commands.h"
#include "kvr/hpgl_import/parameters.h"
#include "kvr/hpgl_import/parser.h"
#include "kvr/hpgl_import/polygon_buffer.h"
#include "kvr/hpgl_import/shape_builders.h"

namespace kvr::hpgl {

namespace {

// The point rotated about the centre by the angle in degrees,
// counter-clockwise for a positive angle with y up. A full-precision turn:
// with a shortened pi a quarter turn of (0, 0) about (100, 0) lands on
// 99.99999 and truncates a unit short.
PointF RotatePoint(PointF centre, PointF point, double degrees) {
    const double a = degrees / 360.0 * 2 * std::numbers::pi;
    const double dx = double{point.x} - centre.x, dy = double{point.y} - centre.y;
    return {static_cast<float>(centre.x + dx * std::cos(a) - dy * std::sin(a)),
            static_cast<float>(centre.y + dx * std::sin(a) + dy * std::cos(a))};
}

// The box of radii (rx, ry) about the centre.
Box16 BoxAbout(PointF centre, double rx, double ry) {
    return {Coord(centre.x - rx), Coord(centre.y - ry), Coord(rx + centre.x), Coord(ry + centre.y)};
}

Point16 PenPoint() { return CoordPoint(gPlotter.penPosition); }

// A figure command without a single parameter is an error to a plotter,
// which draws nothing for it: so does this reader.
constexpr FilterStatus kNoFigure = -1;

// The two corner numbers of a rectangle command, truncated; kNoFigure
// when there are none.
FilterStatus ReadCorner(int32_t& x, int32_t& y) {
    FilterStatus status = STATUS_OK;
    const Parameter first = ReadParameter(&status);
    x = IntegerOf(first.value);
    y = IntegerOf(ReadParameter(&status).value);
    return status == STATUS_OK && !first.present ? kNoFigure : status;
}

// A status for the command loop: nothing drawn is no failure.
FilterStatus Drawn(FilterStatus status) { return status == kNoFigure ? STATUS_OK : status; }

// RA and EA: an absolute corner; with scaling, a negative coordinate is
// taken from P1.
FilterStatus AbsoluteRectangle(FigureStyle style) {
    int32_t x, y;
    if (FilterStatus status = ReadCorner(x, y)) return Drawn(status);
    Point16 corner{ClampToInt16(x), ClampToInt16(y)};
    if (gPlotter.scalingOn) {
        const PointF p = AbsolutePoint(static_cast<float>(x), static_cast<float>(y));
        int64_t cx = IntegerOf(p.x), cy = IntegerOf(p.y);
        if (cx < 0) cx += IntegerOf(gPlotter.p1.x);
        if (cy < 0) cy += IntegerOf(gPlotter.p1.y);
        corner = {ClampToInt16(cx), ClampToInt16(cy)};
    }
    const Point16 pen = PenPoint();
    AddRectangleObject({pen.x, pen.y, corner.x, corner.y}, style);
    return STATUS_OK;
}

// RP, RR and ER: a corner relative to the pen.
FilterStatus RelativeRectangle(FigureStyle style) {
    int32_t x, y;
    if (FilterStatus status = ReadCorner(x, y)) return Drawn(status);
    const PlotterState& s = gPlotter;
    double ox = x, oy = y;
    if (s.scalingOn) {
        ox = IntegerOf(static_cast<float>(x) * s.scaleFactor.x);
        oy = IntegerOf(static_cast<float>(y) * s.scaleFactor.y);
    }
    const Point16 pen = PenPoint();
    AddRectangleObject({pen.x, pen.y, Coord(ox + s.penPosition.x), Coord(oy + s.penPosition.y)}, style);
    return STATUS_OK;
}

// AA and AR about the centre (user units): from the pen by the sweep; the
// pen ends at the arc's end. The arc is a circle in user units, turned there
// and then mapped, so that it closes under any scaling: with unequal factors
// its box is an ellipse.
FilterStatus DrawArc(PointF centre, FilterStatus status) {
    const Parameter sweep = ReadParameter(&status);
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    const PointF start = UserPoint(s.penPosition);
    const double r = std::hypot(double{start.x} - centre.x, double{start.y} - centre.y);
    const PointF endUser = RotatePoint(centre, start, sweep.value);
    const PointF plotterCentre = AbsolutePoint(centre.x, centre.y);
    const PointF end = AbsolutePoint(endUser.x, endUser.y);
    const PointF radii = RelativeOffset(static_cast<float>(r), static_cast<float>(r));
    const Box16 box = BoxAbout(plotterCentre, std::fabs(radii.x), std::fabs(radii.y));
    const PointF from = s.penPosition;
    s.penPosition = s.carriageReturn = end;
    // The arc runs counter-clockwise from its first point to its second; a
    // scaling that mirrors one axis turns the user's direction round.
    const bool mirrored = (radii.x < 0) != (radii.y < 0);
    const bool forward = (sweep.value >= 0) != mirrored;
    const Point16 first = CoordPoint(forward ? from : end);
    const Point16 second = CoordPoint(forward ? end : from);
    if (InPolygonMode()) {
        BufferArc(box, first, second);
    } else {
        s.runStart = end;
        AddArcObject(box, first, second);
    }
    return STATUS_OK;
}

// EW and WG: the slice of the circle of radius r about the pen from start
// through sweep degrees (negated: the plotter's angles turn the other way).
FilterStatus DrawWedge(bool filled) {
    FilterStatus status = STATUS_OK;
    const PlotterState& s = gPlotter;
    const Parameter radius = ReadParameter(&status);
    if (!radius.present) return status;
    double r = radius.value;
    if (filled) r = IntegerOf(static_cast<float>(r));
    const double start = -double{static_cast<float>(IntegerOf(ReadParameter(&status, NumberForm::FIRST).value))};
    const double sweep = -double{static_cast<float>(IntegerOf(ReadParameter(&status, NumberForm::FIRST).value))};
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    double rx = r, ry = r;
    if (s.scalingOn) {
        rx = static_cast<float>(r * s.scaleFactor.x);
        ry = static_cast<float>(r * s.scaleFactor.y);
        if (filled) {
            rx = IntegerOf(static_cast<float>(rx));
            ry = IntegerOf(static_cast<float>(ry));
        }
    }
    const PointF centre = s.penPosition;
    const Box16 box = BoxAbout(centre, rx, ry);
    const PointF from = RotatePoint(centre, {static_cast<float>(box.x1), centre.y}, start);
    const PointF to = RotatePoint(centre, from, sweep);
    AddPieObject(box, CoordPoint(to), CoordPoint(from), FigureStyle{!filled, false});
    return STATUS_OK;
}

}  // namespace

FilterStatus CommandRA() {
    // The RP row shares this handler: its flag asks for a relative corner.
    if (HpglCommandTable[static_cast<size_t>(gCurrentCommand)].flag == 1) return RelativeRectangle({});
    return AbsoluteRectangle({});
}

FilterStatus CommandEA() { return AbsoluteRectangle({true, true}); }
FilterStatus CommandRR() { return RelativeRectangle({}); }
FilterStatus CommandER() { return RelativeRectangle({true, false}); }

FilterStatus CommandCI() {
    FilterStatus status = STATUS_OK;
    const Parameter radius = ReadParameter(&status);
    if (!radius.present) return status;
    const double r = radius.value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    const PlotterState& s = gPlotter;
    const double rx = s.scalingOn ? static_cast<float>(r * s.scaleFactor.x) : r;
    const double ry = s.scalingOn ? static_cast<float>(r * s.scaleFactor.y) : r;
    const Box16 box = BoxAbout(s.penPosition, rx, ry);
    // CI draws an outline: only FP fills a circle, from the polygon buffer.
    if (InPolygonMode())
        BufferCircle(box);
    else
        AddEllipseObject(box, FigureStyle{true, false});
    return STATUS_OK;
}

FilterStatus CommandAA() {
    FilterStatus status = STATUS_OK;
    const Parameter x = ReadParameter(&status);
    if (!x.present) return status;
    const float y = ReadParameter(&status).value;
    return DrawArc({x.value, y}, status);
}

FilterStatus CommandAR() {
    FilterStatus status = STATUS_OK;
    const Parameter dx = ReadParameter(&status);
    if (!dx.present) return status;
    const float dy = ReadParameter(&status).value;
    const PointF pen = UserPoint(gPlotter.penPosition);
    return DrawArc({pen.x + dx.value, pen.y + dy}, status);
}

FilterStatus CommandEW() { return DrawWedge(false); }
FilterStatus CommandWG() { return DrawWedge(true); }

}  // namespace kvr::hpgl
