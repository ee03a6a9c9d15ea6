// RA, RP, RR, EA, ER: rectangles; CI: circles; AA, AR: arcs; EW, WG: wedges.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "command_table.h"
#include "commands.h"
#include "parameters.h"
#include "parser.h"
#include "polygon_buffer.h"
#include "shape_builders.h"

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

// The two corner numbers of a rectangle command, truncated.
FilterStatus ReadCorner(int32_t& x, int32_t& y) {
    FilterStatus status = STATUS_OK;
    x = IntegerOf(ReadParameter(&status).value);
    y = IntegerOf(ReadParameter(&status).value);
    return status;
}

// RA and EA: an absolute corner; with scaling, a negative coordinate is
// taken from P1.
FilterStatus AbsoluteRectangle(FigureStyle style) {
    int32_t x, y;
    if (FilterStatus status = ReadCorner(x, y)) return status;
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
    if (FilterStatus status = ReadCorner(x, y)) return status;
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

// AA and AR about the centre: from the pen by the sweep; the pen ends at
// the arc's end.
FilterStatus DrawArc(PointF centre, FilterStatus status) {
    const Parameter sweep = ReadParameter(&status);
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    const PointF start = s.penPosition;
    // The squares in 64 bits: 32 bits overflow from a radius of 46341.
    const uint64_t a = static_cast<uint64_t>(std::llabs(int64_t{IntegerOf(start.x - centre.x)}));
    const uint64_t b = static_cast<uint64_t>(std::llabs(int64_t{IntegerOf(start.y - centre.y)}));
    const double r = std::trunc(std::sqrt(static_cast<double>(a * a + b * b)));
    const PointF end = RotatePoint(centre, start, sweep.value);
    s.penPosition = end;
    const Box16 box = BoxAbout(centre, r, r);
    // The arc runs counter-clockwise from its first point to its second.
    const Point16 first = CoordPoint(sweep.value >= 0 ? start : end);
    const Point16 second = CoordPoint(sweep.value >= 0 ? end : start);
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
    double r = ReadParameter(&status).value;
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
    const double r = ReadParameter(&status).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    const PlotterState& s = gPlotter;
    const double rx = s.scalingOn ? static_cast<float>(r * s.scaleFactor.x) : r;
    const double ry = s.scalingOn ? static_cast<float>(r * s.scaleFactor.y) : r;
    const Box16 box = BoxAbout(s.penPosition, rx, ry);
    if (InPolygonMode())
        BufferCircle(box);
    else
        AddEllipseObject(box);
    return STATUS_OK;
}

FilterStatus CommandAA() {
    FilterStatus status = STATUS_OK;
    const float x = ReadParameter(&status).value;
    const float y = ReadParameter(&status).value;
    return DrawArc(AbsolutePoint(x, y), status);
}

FilterStatus CommandAR() {
    FilterStatus status = STATUS_OK;
    const float dx = ReadParameter(&status).value;
    const float dy = ReadParameter(&status).value;
    const PointF offset = RelativeOffset(dx, dy);
    const PointF pen = gPlotter.penPosition;
    return DrawArc({pen.x + offset.x, pen.y + offset.y}, status);
}

FilterStatus CommandEW() { return DrawWedge(false); }
FilterStatus CommandWG() { return DrawWedge(true); }

}  // namespace kvr::hpgl
