// PA, PR, PU, PD: pen motion; PM, FP, EP: polygon mode and its replays.
#include <vector>

#include "kvr/hpgl_import/commands.h"
#include "kvr/hpgl_import/parameters.h"
#include "kvr/hpgl_import/polygon_buffer.h"
#include "kvr/hpgl_import/shape_builders.h"

namespace kvr::hpgl {

// Adds a pen-down run to the buffer, joined to the point run before it while the subpolygon is
// still open. The joined run begins where the last one ended, so its first point is dropped: A,B
// followed by B,C is stored as A,B,C. The run must not be empty.
void BufferPointRun(std::vector<Point16> points) {
    PlotterState& s = gPlotter;
    if (s.subpolygonOpen && !s.polygonBuffer.empty() && s.polygonBuffer.back().kind == BufferKind::POINTS) {
        std::vector<Point16>& run = s.polygonBuffer.back().points;
        run.insert(run.end(), points.begin() + 1, points.end());
        return;
    }
    PolygonBufferItem item;
    item.kind = BufferKind::POINTS;
    item.points = std::move(points);
    s.polygonBuffer.push_back(std::move(item));
    s.subpolygonOpen = true;
}

// A circle is a figure of its own: closing the subpolygon makes the next point run start a new
// item. Only the first four values, the box, are used in the replays.
void BufferCircle(Box16 box) {
    PolygonBufferItem item;
    item.kind = BufferKind::CIRCLE;
    item.values = {box.x0, box.y0, box.x1, box.y1, 0, 0, 0, 0};
    gPlotter.polygonBuffer.push_back(std::move(item));
    CloseSubpolygon();
}

// The box comes first, then the two points; CommandFP and CommandEP unpack the values in this same
// order.
void BufferArc(Box16 box, Point16 first, Point16 second) {
    PolygonBufferItem item;
    item.kind = BufferKind::ARC;
    item.values = {box.x0, box.y0, box.x1, box.y1, first.x, first.y, second.x, second.y};
    gPlotter.polygonBuffer.push_back(std::move(item));
    CloseSubpolygon();
}

namespace {

// The coordinate pairs of a motion command: with the pen up each moves the
// run's start, with the pen down each extends the run, which becomes a
// polyline (or goes to the polygon buffer) once the list ends.
FilterStatus PlotPoints() {
    PlotterState& s = gPlotter;
    FilterStatus status = STATUS_OK;
    // The run lives in the plotter state so that its storage is reused from one motion command to
    // the next; ParseHpgl releases it at the end.
    std::vector<Point16>& run = s.penRun;
    run.clear();
    for (;;) {
        const Parameter x = ReadParameter(&status);
        if (!x.present) break;
        const Parameter y = ReadParameter(&status);
        if (status != STATUS_OK) break;
        PointF point;
        if (s.relativeMode) {
            const PointF offset = RelativeOffset(x.value, y.value);
            point = {s.penPosition.x + offset.x, s.penPosition.y + offset.y};
        } else {
            point = AbsolutePoint(x.value, y.value);
        }
        if (s.penUp) {
            s.runStart = point;
            if (InPolygonMode()) CloseSubpolygon();
        } else {
            // The start point goes in only with the first pen-down pair, so a run is either empty
            // or has at least two points: PD with two pairs gives three.
            if (run.empty()) run.push_back(CoordPoint(s.runStart));
            run.push_back(CoordPoint(point));
        }
        // Updated for each pair, so relative offsets add up along the list: unscaled, PR 10,0,0,10
        // from 0,0 ends at 10,10. A later carriage return in a label comes back to this point too.
        s.penPosition = s.carriageReturn = point;
    }
    // A failed read drops the whole run, though the pen position has already moved.
    if (status != STATUS_OK) return status;
    if (!run.empty()) {
        // The objects take a copy of the run's own size.
        std::vector<Point16> points(run.begin(), run.end());
        if (InPolygonMode())
            BufferPointRun(std::move(points));
        else
            AddPolylinePoints(std::move(points));
    }
    // The next command's run starts where this one left the pen.
    s.runStart = s.penPosition;
    return STATUS_OK;
}

}  // namespace

FilterStatus CommandPA() {
    gPlotter.relativeMode = false;
    return PlotPoints();
}

FilterStatus CommandPR() {
    gPlotter.relativeMode = true;
    return PlotPoints();
}

FilterStatus CommandPU() {
    gPlotter.penUp = true;
    // Lifting the pen ends a subpolygon, even without a move.
    if (InPolygonMode()) CloseSubpolygon();
    return PlotPoints();
}

FilterStatus CommandPD() {
    gPlotter.penUp = false;
    return PlotPoints();
}

// PM 0 empties the buffer and starts afresh, PM 1 closes the subpolygon but keeps what is
// buffered, and other numbers only change the mode.
FilterStatus CommandPM() {
    FilterStatus status = STATUS_OK;
    const int32_t n = IntegerOf(ReadParameter(&status).value);
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    s.polygonMode = ClampToInt16(n);
    if (n == 0) {
        s.polygonBuffer.clear();
        s.bufferFilled = false;
    }
    if (n == 0 || n == 1) CloseSubpolygon();
    return SkipRemainingParameters();
}

// Draws the buffered figures filled, in the colour selected now.
FilterStatus CommandFP() {
    const FilterStatus status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    s.fillColour = s.selectedColour;
    for (PolygonBufferItem& item : s.polygonBuffer) {
        const auto& v = item.values;
        switch (item.kind) {
            case BufferKind::POINTS:
                // The points are moved out rather than copied, and the item becomes EMPTY so that
                // a later replay passes it over. Circles and arcs stay in the buffer.
                AddPolygonObject(std::move(item.points));
                item = PolygonBufferItem{};
                break;
            case BufferKind::CIRCLE: AddEllipseObject({v[0], v[1], v[2], v[3]}); break;
            case BufferKind::ARC: AddArcObject({v[0], v[1], v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}); break;
            case BufferKind::EMPTY: break;
        }
    }
    CloseSubpolygon();
    // Lets a following EP restyle the last closed figure instead of drawing the buffer again.
    s.bufferFilled = true;
    return STATUS_OK;
}

FilterStatus CommandEP() {
    // A buffer not filled yet is outlined even after a closed figure: plot
    // files outline one polygon after filling another.
    const PlotterState& s = gPlotter;
    const bool unfilledFigures = !s.bufferFilled && !s.polygonBuffer.empty();
    if (!unfilledFigures && RestyleLastClosedFigure()) return STATUS_OK;
    const FilterStatus status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    const FigureStyle hollow{true, false};
    for (const PolygonBufferItem& item : gPlotter.polygonBuffer) {
        const auto& v = item.values;
        switch (item.kind) {
            // Copied, not moved: the buffer stays whole for a later FP or another EP.
            case BufferKind::POINTS: AddPolylinePoints(item.points); break;
            case BufferKind::CIRCLE: AddEllipseObject({v[0], v[1], v[2], v[3]}, hollow); break;
            case BufferKind::ARC: AddArcObject({v[0], v[1], v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}, hollow); break;
            case BufferKind::EMPTY: break;
        }
    }
    return STATUS_OK;
}

}  // namespace kvr::hpgl
