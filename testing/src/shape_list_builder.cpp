// Builder of integer shape lists for tests.
#include "kvr/testing/shape_list_builder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kvr::testing {

Box16 BoundsOfPoints(const std::vector<Point16>& points) {
    if (points.empty()) return {};
    Box16 b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point16& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

namespace {

Box16 Union(const Box16& a, const Box16& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

ShapeObject& ShapeListBuilder::Append(uint8_t kind) {
    if (lists_.empty()) lists_.push_back({&first_, nullptr});
    OpenList& list = lists_.back();
    auto object = std::make_unique<ShapeObject>(kind);
    ShapeObject* added = object.get();
    if (list.tail) {
        list.tail->next = std::move(object);
    } else {
        *list.head = std::move(object);
    }
    list.tail = added;
    return *added;
}

ShapeObject& ShapeListBuilder::Last() {
    if (lists_.empty() || !lists_.back().tail) throw std::logic_error("ShapeListBuilder: no object to modify");
    return *lists_.back().tail;
}

ShapeListBuilder& ShapeListBuilder::BoxShape(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ShapeObject& o = Append(kind);
    o.corners = BoundsOfPoints({{x1, y1}, {x2, y2}});
    o.box = o.corners;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ShapeObject& o = Append(KIND_LINE);
    o.startX = x1;
    o.startY = y1;
    o.endX = x2;
    o.endY = y2;
    o.box = BoundsOfPoints({{x1, y1}, {x2, y2}});
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return BoxShape(KIND_RECTANGLE, x1, y1, x2, y2);
}

ShapeListBuilder& ShapeListBuilder::RoundRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t rounding) {
    BoxShape(KIND_ROUND_RECT, x1, y1, x2, y2);
    Last().rounding = rounding;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Ellipse(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return BoxShape(KIND_ELLIPSE, x1, y1, x2, y2);
}

ShapeListBuilder& ShapeListBuilder::ArcShape(uint8_t kind, Box16 rect, Point16 start, Point16 end) {
    ShapeObject& o = Append(kind);
    o.arcRect = rect;
    o.startX = start.x;
    o.startY = start.y;
    o.endX = end.x;
    o.endY = end.y;
    o.box = shapes2::ArcSpanBox(start, end, rect);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Arc(Box16 rect, Point16 start, Point16 end) {
    return ArcShape(KIND_ARC, rect, start, end);
}
ShapeListBuilder& ShapeListBuilder::ClockwiseArc(Box16 rect, Point16 start, Point16 end) {
    return ArcShape(KIND_CLOCKWISE_ARC, rect, start, end);
}
ShapeListBuilder& ShapeListBuilder::Pie(Box16 rect, Point16 start, Point16 end) {
    return ArcShape(KIND_PIE, rect, start, end);
}
ShapeListBuilder& ShapeListBuilder::Chord(Box16 rect, Point16 start, Point16 end) {
    return ArcShape(KIND_CHORD, rect, start, end);
}

ShapeListBuilder& ShapeListBuilder::PointShape(uint8_t kind, std::vector<Point16> points) {
    ShapeObject& o = Append(kind);
    o.box = BoundsOfPoints(points);
    o.points = std::move(points);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Polygon(std::vector<Point16> points) {
    return PointShape(KIND_POLYGON, std::move(points));
}
ShapeListBuilder& ShapeListBuilder::Polyline(std::vector<Point16> points) {
    return PointShape(KIND_POLYLINE, std::move(points));
}
ShapeListBuilder& ShapeListBuilder::Spline(std::vector<Point16> points, bool closed) {
    return PointShape(closed ? KIND_CLOSED_SPLINE : KIND_OPEN_SPLINE, std::move(points));
}
ShapeListBuilder& ShapeListBuilder::Bezier(std::vector<Point16> points, bool closed) {
    return PointShape(closed ? KIND_CLOSED_BEZIER : KIND_OPEN_BEZIER, std::move(points));
}

ShapeListBuilder& ShapeListBuilder::Parabola(Point16 start, Point16 middle, Point16 end, bool closed) {
    ShapeObject& o = Append(closed ? KIND_CLOSED_PARABOLA : KIND_OPEN_PARABOLA);
    o.controlPoints[0] = start;
    o.controlPoints[1] = middle;
    o.controlPoints[2] = end;
    o.box = BoundsOfPoints({start, middle, end});
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Clip(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Append(KIND_CLIP).box = Box16{x1, y1, x2, y2};
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Label(std::string text, int16_t x, int16_t y) {
    ShapeObject& o = Append(KIND_LABEL);
    o.text = std::move(text);
    o.faceName = std::string("Arial");
    o.charHeight = 12;
    o.charWidth = 6;
    o.originX = x;
    o.originY = y;
    o.box = {x, y, static_cast<int16_t>(x + 6 * static_cast<int16_t>(o.text.size())), static_cast<int16_t>(y + 12)};
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Comment(std::vector<uint8_t> bytes) {
    ShapeObject& o = Append(KIND_COMMENT);
    o.penColor = static_cast<uint32_t>(bytes.size());
    o.comment = std::move(bytes);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Bitmap(std::vector<uint8_t> dib, Box16 destination) {
    ShapeObject& o = Append(KIND_BITMAP);
    o.penStyle = shapes2::BITS_IN_MEMORY;
    o.dib = std::move(dib);
    o.box = destination;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::BitmapFile(std::string path, Box16 destination) {
    ShapeObject& o = Append(KIND_BITMAP);
    o.penStyle = shapes2::BITS_IN_TEMP_FILE;
    o.dibFile = TempFileName(std::move(path));
    o.box = destination;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Object(uint8_t kind) {
    Append(kind);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Group(uint8_t kind, const Members& members) {
    ShapeObject& group = Append(kind);
    lists_.push_back({&group.firstChild, nullptr});
    members(*this);
    lists_.pop_back();
    bool first = true;
    for (const ShapeObject* m = group.firstChild.get(); m; m = m->next.get()) {
        group.box = first ? m->box : Union(group.box, m->box);
        first = false;
    }
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Pen(uint32_t color, int16_t width, uint8_t style) {
    ShapeObject& o = Last();
    o.penColor = color;
    o.penWidthX = o.penWidthY = width;
    o.penStyle = style;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::NoPen() {
    Last().penStyle = PEN_NONE;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Fill(uint8_t fillStyle, uint32_t color) {
    Last().fillStyle = fillStyle;
    Last().fillColor = color;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Pattern(std::vector<uint8_t> patternDib) {
    Last().fillStyle = FILL_PATTERN;
    Last().pattern = std::move(patternDib);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Origin(int16_t x, int16_t y) {
    Last().originX = x;
    Last().originY = y;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::ScaleDelta(int16_t dx, int16_t dy) {
    Last().scaleDeltaX = dx;
    Last().scaleDeltaY = dy;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Rotation(int16_t tenths, int16_t centreX, int16_t centreY) {
    ShapeObject& o = Last();
    o.rotation = tenths;
    o.centreX = centreX;
    o.centreY = centreY;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Box(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Last().box = {left, top, right, bottom};
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Rop2(int16_t mode) {
    Last().rop2 = mode;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Face(std::string face) {
    Last().faceName = std::move(face);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::CharSize(int16_t height, int16_t width) {
    Last().charHeight = height;
    Last().charWidth = width;
    return *this;
}

std::unique_ptr<ShapeObject> ShapeListBuilder::Build() {
    lists_.clear();
    return std::move(first_);
}

}  // namespace kvr::testing
