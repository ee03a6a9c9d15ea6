#include "kvr/hpgl_import/shape_builders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvr::hpgl {

namespace {

using shapes2::ShapeObject;

Box16 Normalised(Box16 b) {
    return {std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1), std::max(b.y0, b.y1)};
}

void Widen(Box16& box, Point16 p) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
}

ShapeObject& NewShapeObject(uint8_t kind, bool solidLine = false) {
    shapes2::ObjectDefaults& d = gPlotter.objects.defaults;
    d.penStyle = solidLine ? PEN_SOLID : gPlotter.lineType;
    d.penColor = gPlotter.drawColour;
    d.penWidthX = d.penWidthY = ObjectPenWidth(gPlotter.lineWidth);
    ShapeObject& object = shapes2::AppendShapeObject(gPlotter.objects);
    object.kind = kind;
    return object;
}

void SetFill(ShapeObject& object, FigureStyle style) {
    const uint8_t type = style.hollow ? FILL_HOLLOW : gPlotter.fillType;
    // The hatch style only counts with a hatched fill: a solid fill after FT3
    // or FT4 is plain.
    object.fillStyle = type == FILL_HATCHED ? static_cast<uint8_t>(type + gPlotter.hatchStyle) : type;
    object.fillColor = gPlotter.fillColour;
}

ShapeObject& NewPointObject(uint8_t kind, std::vector<Point16> points, bool solidLine = false) {
    ShapeObject& object = NewShapeObject(kind, solidLine);
    object.box = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point16& p : points) Widen(object.box, p);
    object.points = std::move(points);
    return object;
}

ShapeObject& NewBoxObject(uint8_t kind, Box16 corners, FigureStyle style) {
    ShapeObject& object = NewShapeObject(kind, style.solidLine);
    SetFill(object, style);
    object.corners = object.box = Normalised(corners);
    return object;
}

}  // namespace

namespace {

// Whether a run may continue the last object: a polyline ending where the
// run starts, drawn with the pen the run would get (a run after a change of
// pen, line type or width keeps its own look).
bool ContinuesLastPolyline(const ShapeObject* last, Point16 start) {
    const PlotterState& s = gPlotter;
    return last && last->kind == KIND_POLYLINE && !last->points.empty() && last->points.back() == start &&
           last->penStyle == s.lineType && last->penColor == s.drawColour &&
           last->penWidthX == ObjectPenWidth(s.lineWidth);
}

}  // namespace

void AddPolylinePoints(std::vector<Point16> points) {
    ShapeObject* last = gPlotter.objects.current;
    if (ContinuesLastPolyline(last, points.front())) {
        last->points.insert(last->points.end(), points.begin() + 1, points.end());
        for (size_t i = 1; i < points.size(); ++i) Widen(last->box, points[i]);
        return;
    }
    NewPointObject(KIND_POLYLINE, std::move(points)).fillStyle = FILL_HOLLOW;
}

void AddPolygonObject(std::vector<Point16> points, FigureStyle style) {
    ShapeObject& object = NewPointObject(KIND_POLYGON, std::move(points), style.solidLine);
    // PW0 fills without an outline.
    if (gPlotter.lineWidth == 0) object.penStyle = PEN_NONE;
    SetFill(object, style);
}

void AddRectangleObject(Box16 corners, FigureStyle style) { NewBoxObject(KIND_RECTANGLE, corners, style); }

void AddEllipseObject(Box16 corners, FigureStyle style) { NewBoxObject(KIND_ELLIPSE, corners, style); }

void AddArcObject(Box16 corners, Point16 start, Point16 end, FigureStyle style) {
    ShapeObject& object = NewShapeObject(KIND_ARC, style.solidLine);
    object.startX = start.x;
    object.startY = start.y;
    object.endX = end.x;
    object.endY = end.y;
    object.arcRect = object.box = Normalised(corners);
    SetFill(object, style);
}

void AddPieObject(Box16 corners, Point16 start, Point16 end, FigureStyle style) {
    AddArcObject(corners, start, end, style);
    gPlotter.objects.current->kind = KIND_PIE;
}

namespace {

// HP-GL's character height is the height of a capital, the stroke font's
// whole glyph; a metafile font's height is its cell, capitals about 5/8 of
// it, with the baseline 0.79 of the cell below its top.
constexpr double kCellPerCapital = 1.6;
constexpr double kAscentPerCapital = 1.26;

}  // namespace

void AddLabelObject(const std::string& text, int16_t x, int16_t y) {
    const PlotterState& s = gPlotter;
    ShapeObject& object = NewShapeObject(KIND_LABEL);
    // The style bits of a label are its font's: plain, whatever the line type.
    object.penStyle = 0;
    // The cell is in plotter units already (SI in centimetres, SR a share of
    // P1-P2): user scaling does not size it.
    const double w = s.charWidth, h = s.charHeight;
    const int64_t count = static_cast<int64_t>(text.size());
    // The label origin's row (bottom, centre or top of the capitals at the
    // pen) gives the baseline; the text is written from the top of its
    // cell, turned with the label, and keeps the origin's column.
    const uint8_t row = s.labelAlignment & 12;
    const double baseline = row == 8 ? 0 : row == 4 ? -h / 2 : -h;
    const double lift = baseline + kAscentPerCapital * h;
    const double a = s.labelDirection * std::numbers::pi / 180;
    object.originX = Coord(x - lift * std::sin(a));
    object.originY = Coord(y + lift * std::cos(a));
    const double cell = kCellPerCapital * h, advance = 1.5 * w;
    object.box = {object.originX, object.originY, Coord(object.originX + static_cast<double>(count) * advance),
                  Coord(object.originY + cell - kAscentPerCapital * h)};
    object.rotation = ClampToInt16(-10 * int32_t{s.labelDirection});
    object.text = text;
    object.faceName.reset();
    object.charHeight = Coord(cell);
    object.charWidth = Coord(advance);
    object.alignment = static_cast<uint8_t>(s.labelAlignment & 3);
}

bool RestyleLastClosedFigure() {
    ShapeObject* last = gPlotter.objects.current;
    if (!last) return false;
    switch (last->kind) {
        case KIND_ARC:
        case KIND_POLYGON:
        case KIND_ELLIPSE:
        case KIND_RECTANGLE:
        case KIND_ROUND_RECT:
        case KIND_CLOSED_PARABOLA:
        case KIND_CLOSED_SPLINE:
        case KIND_CLOSED_PATH:
        case KIND_CLOSED_BEZIER:
            last->penStyle = gPlotter.lineType;
            last->penColor = gPlotter.drawColour;
            last->penWidthX = last->penWidthY = ObjectPenWidth(gPlotter.lineWidth);
            return true;
        default: return false;
    }
}

}  // namespace kvr::hpgl
