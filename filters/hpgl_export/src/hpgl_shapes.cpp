// Pens, fills and the shape writers of the HP-GL export, and its kind table.
// Coordinates are written as stored: the SC instruction maps them onto the
// paper.
#include "kvr/hpgl_export/hpgl_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "kvr/drawmodel/records.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::hpgl_export {

HpglWriterState gHpgl;

namespace {

using shapes2::gClosedPathObject;
using shapes2::gClosedPathPending;
using shapes2::KindEntry;

// Pen n draws the colour of row n - 1.
constexpr std::array<uint32_t, 8> kHpglPenColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                    0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr uint32_t COLOR_WHITE = 0xFFFFFF;
constexpr uint8_t STYLE_NO_PEN = 5;
// Points per line of a point list.
constexpr size_t POINTS_PER_LINE = 5;

bool InClosedPath() { return gClosedPathPending && gClosedPathObject; }

// HP-GL/2's pen widths are millimetres, 40 plotter units each; the thinnest
// pen a plot asks for is 0.1 mm.
constexpr double PLOTTER_UNITS_PER_MM = 40;
constexpr double THINNEST_PEN_MM = 0.1;

// PW of the width and its line end; line by line the plotter keeps it.
FilterStatus EmitPenWidth(int32_t width, bool lineEnd = false) {
    HpglText text = PenWidthText(width);
    if (lineEnd) text.End();
    gHpgl.plotterPenWidth = width;
    return Emit(text);
}

FilterStatus EmitNoPenWidth() {
    gHpgl.plotterPenWidth = kNoPenWidth;
    return Emit(HpglText().Add("PW0;").End());
}

uint8_t PenStyleOf(const ShapeObject& object) { return object.penStyle & 0x0F; }

FilterStatus SetHpglLineType(uint8_t style, uint32_t color) {
    static constexpr const char* kLineTypes[] = {"LT;", "LT2;", "LT1;", "LT4;", "LT4;"};
    HpglText text;
    if (style < std::size(kLineTypes)) text.Add(kLineTypes[style]);
    text.Add("SP").Int(ColorToHpglPen(color)).Add(";");
    return Emit(text);
}

FilterStatus SetHpglFillType(const BrushCache& brush) {
    HpglText text;
    if (brush.fillType == FILL_TYPE_HATCHED) text.Add("FT4;");
    if (brush.fillType == FILL_TYPE_SOLID && brush.color != COLOR_WHITE) text.Add("FT1;");
    text.Add("SP").Int(ColorToHpglPen(brush.color)).Add(";");
    return Emit(text);
}

// The points of a list after the first: five to a line, commas between.
void AddFollowingPoints(HpglText& text, const std::vector<Point16>& points, bool lineBreaks) {
    for (size_t i = 1; i < points.size(); ++i) {
        text.Point(points[i].x, points[i].y);
        if (lineBreaks && i % POINTS_PER_LINE == POINTS_PER_LINE - 1) text.End();
        if (i + 1 < points.size()) text.Add(",");
    }
}

// Polygon mode around the points: a move to the first, pen down there and
// through the others, the polygon closed.
HpglText PolygonOutline(const std::vector<Point16>& points, bool lineBreaks) {
    HpglText text;
    const Point16& start = points.front();
    text.Add("PA").Point(start.x, start.y).Add(";PM0;PD").Point(start.x, start.y).Add(",");
    if (lineBreaks) text.End();
    AddFollowingPoints(text, points, lineBreaks);
    text.Add(";PU;PM2;").End();
    return text;
}

// A rotated shape's points turned before they are written.
void TransformIfRotated(ShapeObject& object) {
    if (shapes2::HasOffAxisRotation(object)) shapes2::TransformPointList(object.points, object);
}

}  // namespace

void ResetHpglWriter(PagedFile* output, const HpglFrame& scaleWindow) {
    gHpgl = HpglWriterState{};
    gHpgl.output = output;
    gHpgl.scaleWindow = scaleWindow;
    gHpgl.window = FitInputWindow(scaleWindow);
    // The fitted window keeps the frame's aspect: either axis gives the scale.
    const double frameWidth = std::abs(scaleWindow.x1 - scaleWindow.x0);
    const double frameHeight = std::abs(scaleWindow.y1 - scaleWindow.y0);
    if (frameWidth != 0)
        gHpgl.plotterUnitsPerUnit = std::abs(gHpgl.window.p2x - gHpgl.window.p1x) / frameWidth;
    else if (frameHeight != 0)
        gHpgl.plotterUnitsPerUnit = std::abs(gHpgl.window.p2y - gHpgl.window.p1y) / frameHeight;
    gHpgl.mirrored = (scaleWindow.y1 < scaleWindow.y0) != (scaleWindow.x1 < scaleWindow.x0);
}

uint8_t ColorToHpglPen(uint32_t color) {
    uint32_t quantised = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        if (((color >> shift) & 0xFF) > 126) quantised |= 0xFFu << shift;
    }
    for (size_t row = 0; row < kHpglPenColors.size(); ++row) {
        if (kHpglPenColors[row] == quantised) return static_cast<uint8_t>(row + 1);
    }
    return 1;  // not reached: every quantised colour has its pen
}

HpglText PenWidthText(int32_t width) {
    double millimetres = std::abs(width) * gHpgl.plotterUnitsPerUnit / PLOTTER_UNITS_PER_MM;
    millimetres = std::max(THINNEST_PEN_MM, std::round(millimetres * 100) / 100);
    // A little over the value, so that the truncating format keeps its last digit.
    return HpglText().Add("PW").Number(millimetres + 1e-9).Add(";");
}

FilterStatus SelectHpglPen(uint32_t color) { return Emit(HpglText().Add("SP").Int(ColorToHpglPen(color)).Add(";")); }

FilterStatus SelectObjectPen(const ShapeObject& object) {
    PenCache pen{PenStyleOf(object), object.penWidthX, object.penWidthY, object.penColor};
    // The width stands apart from the cache: polygons set their own.
    if (pen.style != STYLE_NO_PEN && gHpgl.plotterPenWidth != pen.widthX) {
        if (FilterStatus status = EmitPenWidth(pen.widthX)) return status;
    }
    if (InClosedPath()) pen.color = gClosedPathObject->penColor;
    // A fill selection leaves the brush's pen current on the plotter.
    if (pen == gHpgl.pen && pen.color == gHpgl.brush.color) return STATUS_OK;
    gHpgl.pen = pen;
    return SetHpglLineType(pen.style, pen.color);
}

FilterStatus SelectObjectBrush(const ShapeObject&, uint32_t color, uint8_t fillStyle) {
    if (InClosedPath()) color = gClosedPathObject->fillColor;
    BrushCache brush{FILL_TYPE_NONE, color, 0};
    if ((fillStyle & FILL_HATCHED) == FILL_HATCHED) {
        brush.fillType = FILL_TYPE_HATCHED;
        brush.hatch = static_cast<uint8_t>(fillStyle - FILL_HATCHED);
    } else if (fillStyle & FILL_SOLID) {
        brush.fillType = FILL_TYPE_SOLID;
    } else if (fillStyle & FILL_SHADED) {
        brush.fillType = FILL_TYPE_SOLID;
        brush.color = ShadeColor(color, fillStyle);
    }
    gHpgl.brush = brush;
    return SetHpglFillType(brush);
}

// A plotter has no white ink: white is the paper's, so a white fill is not
// plotted (its pen would lay whatever ink it holds, and a plotter starts
// with solid fill).
bool BrushPlots(const BrushCache& brush) {
    return brush.fillType != FILL_TYPE_NONE && ColorToHpglPen(brush.color) != ColorToHpglPen(COLOR_WHITE);
}

FilterStatus WriteHpglLine(ShapeObject& object, const WalkVariant&) {
    if (InClosedPath()) {
        FilterStatus status = shapes2::AppendPathPoints({{object.startX, object.startY}, {object.endX, object.endY}});
        if (status != STATUS_OK) return status;
    }
    FilterStatus status = SelectObjectPen(object);
    if (status != STATUS_OK) return status;
    return Emit(HpglText()
                    .Add("PU")
                    .Point(object.startX, object.startY)
                    .Add(";")
                    .End()
                    .Add("PD")
                    .Point(object.endX, object.endY)
                    .Add(";PU;")
                    .End());
}

FilterStatus WriteHpglPolyline(ShapeObject& object, const WalkVariant&) {
    if (object.points.empty()) return STATUS_OK;
    if (InClosedPath()) return shapes2::AppendPathPoints(std::move(object.points));
    TransformIfRotated(object);
    FilterStatus status = SelectObjectPen(object);
    if (status != STATUS_OK) return status;
    HpglText text;
    text.Add("PU").Point(object.points[0].x, object.points[0].y).Add(";PD");
    AddFollowingPoints(text, object.points, true);
    text.Add(";PU;").End();
    object.points = {};  // written: released as the walk goes
    return Emit(text);
}

FilterStatus WriteHpglPolygon(ShapeObject& object, const WalkVariant&) {
    if (object.points.empty()) return STATUS_NO_MEMORY;  // a polygon without its point list
    if (InClosedPath()) return shapes2::AppendPathPoints(std::move(object.points));
    TransformIfRotated(object);
    const bool noPen = PenStyleOf(object) == STYLE_NO_PEN;
    // A polygon without a pen is filled with PW0 (no edge).
    FilterStatus status = noPen ? EmitNoPenWidth() : EmitPenWidth(object.penWidthX, true);
    if (status == STATUS_OK) status = Emit(PolygonOutline(object.points, true));
    if (status == STATUS_OK) status = SelectObjectBrush(object, object.fillColor, object.fillStyle);
    if (status == STATUS_OK && object.fillStyle != 0 && BrushPlots(gHpgl.brush))
        status = Emit(HpglText().Add("FP;").End());
    if (status == STATUS_OK && !noPen) status = SelectObjectPen(object);
    if (status == STATUS_OK && !noPen) status = Emit(HpglText().Add("EP;").End());
    if (status == STATUS_OK) status = EmitPenWidth(object.penWidthX, true);
    object.points = {};
    return status;
}

FilterStatus WriteHpglRect(ShapeObject& object, const WalkVariant& walk) {
    const Box16& c = object.corners;
    if (shapes2::HasOffAxisRotation(object) || InClosedPath()) {
        object.points = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}};
        object.kind = KIND_POLYGON;
        return WriteHpglPolygon(object, walk);
    }
    // Rounded corners are drawn square.
    FilterStatus status = Emit(HpglText().Add("PA").Point(c.x0, c.y0));
    if (status == STATUS_OK) status = SelectObjectBrush(object, object.fillColor, object.fillStyle);
    if (status == STATUS_OK && (object.fillStyle & 0xF0) && BrushPlots(gHpgl.brush))
        status = Emit(HpglText().Add("RA").Point(c.x1, c.y1));
    if (status == STATUS_OK) status = SelectObjectPen(object);
    // A rectangle without a pen (PatBlt) has no edge; a cosmetic pen draws
    // the thinnest.
    if (status == STATUS_OK && PenStyleOf(object) != STYLE_NO_PEN) {
        status = Emit(HpglText().Add("EA").Point(c.x1, c.y1).Add(";PU;").End());
    }
    return status;
}

FilterStatus WriteHpglEllipse(ShapeObject& object, const WalkVariant& walk) {
    FilterStatus status = shapes2::ConvertEllipseToPolygon(object);
    return status != STATUS_OK ? status : WriteHpglPolygon(object, walk);
}

namespace {

// The arc's points, counter-clockwise as the device shows them (clockwise
// for a Clockwise_arc).
FilterStatus WalkArcPoints(ShapeObject& object) {
    const bool clockwise = (object.kind == KIND_CLOCKWISE_ARC) != gHpgl.mirrored;
    return clockwise ? shapes2::ArcToPolyline(object) : shapes2::ArcToPolygon(object);
}

}  // namespace

FilterStatus WriteHpglArc(ShapeObject& object, const WalkVariant& walk) {
    FilterStatus status = WalkArcPoints(object);
    return status != STATUS_OK ? status : WriteHpglPolyline(object, walk);
}

FilterStatus WriteHpglChord(ShapeObject& object, const WalkVariant& walk) {
    FilterStatus status = WalkArcPoints(object);
    if (status != STATUS_OK) return status;
    object.kind = KIND_POLYGON;
    return WriteHpglPolygon(object, walk);
}

FilterStatus WriteHpglPie(ShapeObject& object, const WalkVariant& walk) {
    const Box16 rect = object.arcRect;
    FilterStatus status = WalkArcPoints(object);
    if (status != STATUS_OK) return status;
    // The walk's points, then the centre of the ellipse's box.
    object.points.push_back(
        Point16{static_cast<int16_t>((rect.x0 + rect.x1) / 2), static_cast<int16_t>((rect.y0 + rect.y1) / 2)});
    object.kind = KIND_POLYGON;
    return WriteHpglPolygon(object, walk);
}

FilterStatus FlushClosedPath(ShapeObject& path, const WalkVariant&) {
    if (path.points.empty()) return STATUS_OK;
    FilterStatus status = Emit(PolygonOutline(path.points, false));
    if (status == STATUS_OK) status = SelectObjectBrush(path, path.fillColor, path.fillStyle);
    if (status == STATUS_OK && path.fillStyle != 0 && BrushPlots(gHpgl.brush))
        status = Emit(HpglText().Add("FP;").End());
    if (status == STATUS_OK) status = SelectObjectPen(path);
    if (status == STATUS_OK && PenStyleOf(path) != STYLE_NO_PEN) {
        status = Emit(HpglText().Add("EP;").End());
    }
    path.points = {};
    return status;
}

namespace {

// Indexed by kind; kinds without a writer (the NULL rows, bitmaps, comments,
// clips, paint regions, raster operations) write nothing.
constexpr std::array<KindEntry, 32> kHpglKindTable = {{
    {"Arc", 0, WriteHpglArc},
    {"Polygon (closed)", 1, WriteHpglPolygon},
    {"Composite", 2, shapes2::BeginComposite},
    {"Ellipse", 3, WriteHpglEllipse},
    {"NULL", 4, nullptr},
    {"Label", 5, WriteHpglLabel},
    {"Line", 6, WriteHpglLine},
    {"NULL", 7, nullptr},
    {"Polygon (open)", 8, WriteHpglPolyline},
    {"Pie", 9, WriteHpglPie},
    {"Rectangle", 10, WriteHpglRect},
    {"Round Rect", 11, WriteHpglRect},
    {"NULL", 12, nullptr},
    {"Chord", 13, WriteHpglChord},
    {"Clockwise_arc", 14, WriteHpglArc},
    {"Closed_parabola", 15, shapes2::WriteParabola},
    {"Closed_spline", 16, shapes2::WriteSpline},
    {"Closed_path", 17, shapes2::BeginPathObject},
    {"Open_parabola", 18, shapes2::WriteParabola},
    {"Open_spline", 19, shapes2::WriteSpline},
    {"Open_path", 20, shapes2::BeginPathObject},
    {"NULL", 21, nullptr},
    {"Bitmap", 22, nullptr},
    {"Open_bezier", 23, shapes2::WriteBezier},
    {"Closed_bezier", 24, shapes2::WriteBezier},
    {"Text", 25, WriteHpglText},
    {"Vbm", 26, nullptr},
    {"Clip_path", 27, shapes2::BeginPathObject},
    {"TILED_PATH", 28, shapes2::BeginPathObject},
    {"NULL", 29, nullptr},
    {"PaintRgn", 30, nullptr},
    {"SetROP2", 31, nullptr},
}};

constexpr WalkVariant kHpglWalk{
    std::span<const KindEntry>(kHpglKindTable), nullptr, nullptr, FlushClosedPath, WriteHpglPolygon, WriteHpglPolyline};

}  // namespace

const WalkVariant& HpglWalk() { return kHpglWalk; }

}  // namespace kvr::hpgl_export
