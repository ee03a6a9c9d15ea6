// The emitters of the WPG writer, its kind table and the file's walk.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/drawmodel/curves.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/wpg_export/wpg_output.h"
#include "kvr/wpg_export/wpg_text.h"
#include "kvr/wpg_export/wpg_writer.h"

namespace kvr::wpg_export {

using shapes2::WalkVariant;

namespace {

constexpr uint32_t kMostPoints = 0xFFFF;  // the count word

// A point record: Polygon (8) with the fill before the pen, or Polyline
// (6). The points are transformed here and released afterwards.
FilterStatus WritePointRecord(ShapeObject& object, bool closed) {
    if (object.points.empty()) return STATUS_OK;
    if (object.pointCount() > kMostPoints) return STATUS_LIMIT;
    shapes2::TransformPointList(object.points, object);
    if (closed) {
        if (FilterStatus status = WriteWpgFillAttributes(object.fillStyle, object.fillColor)) return status;
    }
    if (FilterStatus status = WriteWpgLineAttributes(object)) return status;
    wpg::WpgPointList list;
    list.points.reserve(object.points.size());
    for (const Point16& p : object.points) list.points.push_back({FrameX(p.x), FrameY(p.y)});
    std::vector<Point16>().swap(object.points);
    std::vector<uint8_t> data;
    wpg::Encode(list, data);
    return WriteWpgRecord(closed ? wpg::WPG_POLYGON : wpg::WPG_POLYLINE, data);
}

FilterStatus WritePolygon(ShapeObject& object, const WalkVariant&) { return WritePointRecord(object, true); }
FilterStatus WritePolyline(ShapeObject& object, const WalkVariant&) { return WritePointRecord(object, false); }

// An axis-aligned arc, pie or chord as an Ellipse record.
FilterStatus WriteEllipseRecord(ShapeObject& arc) {
    shapes2::TransformArcObject(arc);
    // An open arc is a line: WPG's readers would fill its Ellipse record.
    const bool open = arc.kind == KIND_ARC || arc.kind == KIND_CLOCKWISE_ARC;
    if (FilterStatus status = WriteWpgFillAttributes(open ? FILL_HOLLOW : arc.fillStyle, arc.fillColor)) return status;
    if (FilterStatus status = WriteWpgLineAttributes(arc)) return status;
    const Box16& r = arc.arcRect;
    const int32_t rx = (int32_t{r.x1} - r.x0) / 2;
    const int32_t ry = (int32_t{r.y1} - r.y0) / 2;
    const WpgArcAngles angles = ArcAnglesToWrite(arc);
    wpg::WpgEllipse ellipse;
    ellipse.centreX = FrameX(static_cast<int16_t>(r.x0 + rx));
    ellipse.centreY = FrameY(static_cast<int16_t>(r.y0 + ry));
    ellipse.radiusX = WpgLength(rx);
    ellipse.radiusY = WpgLength(ry);
    ellipse.startAngle = angles.start;
    ellipse.endAngle = angles.end;
    ellipse.flags = arc.kind == KIND_PIE ? wpg::WPG_ELLIPSE_PIE : arc.kind == KIND_CHORD ? wpg::WPG_ELLIPSE_CHORD : 0;
    std::vector<uint8_t> data;
    wpg::Encode(ellipse, data);
    return WriteWpgRecord(wpg::WPG_ELLIPSE, data);
}

FilterStatus WriteArc(ShapeObject& object, const WalkVariant& walk) {
    if (!shapes2::HasOffAxisRotation(object)) return WriteEllipseRecord(object);
    const bool clockwise = object.kind == KIND_CLOCKWISE_ARC;
    if (FilterStatus status = clockwise ? shapes2::ArcToPolyline(object) : shapes2::ArcToPolygon(object))
        return status;
    return WritePolyline(object, walk);
}

FilterStatus WritePieOrChord(ShapeObject& object, const WalkVariant& walk) {
    if (!shapes2::HasOffAxisRotation(object)) return WriteEllipseRecord(object);
    if (FilterStatus status = shapes2::ArcToPolygon(object)) return status;
    object.kind = KIND_POLYGON;
    return WritePolygon(object, walk);
}

FilterStatus WriteEllipse(ShapeObject& object, const WalkVariant& walk) {
    if (FilterStatus status = shapes2::ConvertEllipseToPolygon(object)) return status;
    return WritePolygon(object, walk);
}

FilterStatus WriteRectangle(ShapeObject& object, const WalkVariant& walk) {
    const Box16 c = object.corners;
    if (c.x0 == c.x1 && c.y0 == c.y1) return STATUS_OK;
    object.points = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}};
    object.kind = KIND_POLYGON;
    return WritePolygon(object, walk);
}

FilterStatus WriteRoundRect(ShapeObject& object, const WalkVariant& walk) {
    object.points = RoundedRectanglePoints(object.corners, object.rounding);
    object.kind = KIND_POLYGON;
    return WritePolygon(object, walk);
}

FilterStatus WriteLine(ShapeObject& line, const WalkVariant&) {
    shapes2::TransformLinePoints(line);
    if (FilterStatus status = WriteWpgLineAttributes(line)) return status;
    std::vector<uint8_t> data;
    wpg::Encode(wpg::WpgLine{FrameX(line.startX), FrameY(line.startY), FrameX(line.endX), FrameY(line.endY)}, data);
    return WriteWpgRecord(wpg::WPG_LINE, data);
}

// The curve kinds become polylines, closed ones included.
FilterStatus WriteBezier(ShapeObject& object, const WalkVariant& walk) {
    if (FilterStatus status = shapes2::FlattenBezier(object)) return status;
    return WritePolyline(object, walk);
}

FilterStatus WriteParabola(ShapeObject& object, const WalkVariant& walk) {
    if (FilterStatus status = shapes2::FlattenParabola(object)) return status;
    object.kind = KIND_OPEN_PARABOLA;
    return WritePolyline(object, walk);
}

FilterStatus WriteSpline(ShapeObject& object, const WalkVariant& walk) {
    object.kind = KIND_OPEN_SPLINE;
    return WritePolyline(object, walk);
}

// A Composite or an open or closed path: its level is open while the walk
// writes its members, which are written as themselves.
FilterStatus BeginComposite(ShapeObject& object, const WalkVariant&) {
    shapes2::PushCompositeLevel(object);
    return STATUS_OK;
}

FilterStatus BeginPathObject(ShapeObject& object, const WalkVariant&) {
    shapes2::PushPathLevel(object);
    return STATUS_OK;
}

}  // namespace

const std::array<shapes2::KindEntry, 29> gWpgKindTable = {{
    {"Arc", 0, WriteArc},
    {"Polygon (closed)", 1, WritePolygon},
    {"Composite", 2, BeginComposite},
    {"Ellipse", 3, WriteEllipse},
    {"NULL", 4, shapes2::IgnoreObject},
    {"Label", 5, WriteLabel},
    {"Line", 6, WriteLine},
    {"NULL", 7, shapes2::IgnoreObject},
    {"Polygon (open)", 8, WritePolyline},
    {"Pie", 9, WritePieOrChord},
    {"Rectangle", 10, WriteRectangle},
    {"Round Rect", 11, WriteRoundRect},
    {"NULL", 12, shapes2::IgnoreObject},
    {"Chord", 13, WritePieOrChord},
    {"Clockwise_arc", 14, WriteArc},
    {"Closed_parabola", 15, WriteParabola},
    {"Closed_spline", 16, WriteSpline},
    {"Closed_path", 17, BeginPathObject},
    {"Open_parabola", 18, WriteParabola},
    {"Open_spline", 19, WriteSpline},
    {"Open_path", 20, BeginPathObject},
    {"NULL", 21, nullptr},
    {"Bitmap", 22, shapes2::IgnoreObject},
    {"Open_bezier", 23, WriteBezier},
    {"Closed_bezier", 24, WriteBezier},
    {"Text", 25, WriteText},
    {"Vbm", 26, nullptr},
    // Their members are not walked: a level opened here would stay open
    // for the rest of the drawing.
    {"Clip_path", 27, nullptr},
    {"TILED_PATH", 28, nullptr},
}};

int16_t VectorAngleDegrees(int32_t dx, int32_t dy) {
    if (dx == 0) return dy < 0 ? 270 : 90;
    const int32_t a = static_cast<int32_t>(std::trunc(std::atan(static_cast<double>(dy) / dx) * 180.0 / 3.1415926));
    return static_cast<int16_t>(dx < 0 ? a + 180 : (a + 360) % 360);
}

WpgArcAngles ArcAnglesToWrite(const ShapeObject& arc) {
    const Box16& r = arc.arcRect;
    const int32_t mx = (int32_t{r.x0} + r.x1) / 2;
    const int32_t my = (int32_t{r.y0} + r.y1) / 2;
    const int16_t start = VectorAngleDegrees(arc.startX - mx, arc.startY - my);
    const int16_t end = VectorAngleDegrees(arc.endX - mx, arc.endY - my);
    // The transforms keep the picture as the metafile's device draws it,
    // counter-clockwise from the start, whatever the window's orientation;
    // WPG draws counter-clockwise from its start angle too. A clockwise arc
    // runs the other way: its ends are exchanged.
    return arc.kind == KIND_CLOCKWISE_ARC ? WpgArcAngles{end, start} : WpgArcAngles{start, end};
}

std::vector<Point16> RoundedRectanglePoints(const Box16& c, uint16_t rounding) {
    const int32_t xmin = std::min(c.x0, c.x1), xmax = std::max(c.x0, c.x1);
    const int32_t ymin = std::min(c.y0, c.y1), ymax = std::max(c.y0, c.y1);
    // The corner's ellipse is `rounding` across; it takes at most half of
    // each side.
    const int32_t radius = rounding / 2;
    const int32_t cw = std::min(radius, (xmax - xmin) / 2);
    const int32_t ch = std::min(radius, (ymax - ymin) / 2);
    auto P = [](int32_t x, int32_t y) { return Point16{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    const Point16 corners[4][4] = {
        {P(xmin, ymax - ch), P(xmin, ymax - ch / 2), P(xmin + cw / 2, ymax), P(xmin + cw, ymax)},
        {P(xmax - cw, ymax), P(xmax - cw / 2, ymax), P(xmax, ymax - ch / 2), P(xmax, ymax - ch)},
        {P(xmax, ymin + ch), P(xmax, ymin + ch / 2), P(xmax - cw / 2, ymin), P(xmax - cw, ymin)},
        {P(xmin + cw, ymin), P(xmin + cw / 2, ymin), P(xmin, ymin + ch / 2), P(xmin, ymin + ch)},
    };
    // As many steps per corner as its control polygon is long, within 4..20.
    int32_t sumX = 0, sumY = 0;
    for (int i = 0; i < 3; ++i) {
        sumX += std::abs(int32_t{corners[0][i + 1].x} - corners[0][i].x);
        sumY += std::abs(int32_t{corners[0][i + 1].y} - corners[0][i].y);
    }
    const size_t steps = static_cast<size_t>(std::clamp(std::max(sumX, sumY) / 2, 4, 20));
    std::vector<Point16> points(4 * steps);
    for (size_t corner = 0; corner < 4; ++corner) {
        EvaluateBezierCurve(corners[corner], points.data() + corner * steps, 4, steps);
    }
    return points;
}

FilterStatus WriteWpgFile(PagedFile* output, ShapeObject* first, const FilterOptions* options) {
    shapes2::ResetWalkState();
    // Each object's origin places it: a Label's is its reference point.
    shapes2::gApplyScale = true;
    // WPG's y axis points up.
    shapes2::gTargetOrientation = 1;
    if (FilterStatus status = BeginWpgFile(output)) return status;
    // Without a callback nothing is counted.
    if (options && options->progressProc) shapes2::CountObjects(first);
    static const WalkVariant kWalk{gWpgKindTable, nullptr, nullptr, nullptr, WritePolygon, WritePolyline, nullptr};
    if (FilterStatus status = shapes2::WriteObjectList(first, kWalk, options)) return status;
    return FinishWpgFile();
}

}  // namespace kvr::wpg_export
