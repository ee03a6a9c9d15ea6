#include "kvr/testing/draw_model_builder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "kvr/drawmodel/groups.h"

namespace kvr::testing {

namespace {

BoxF Union(const BoxF& a, const BoxF& b) {
    return {std::min(a.x1, b.x1), std::max(a.y1, b.y1), std::max(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// y-up box of a rectangle given by two corners in any order.
BoxF UpBox(float x1, float y1, float x2, float y2) {
    return {std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

}  // namespace

BoxF BoundsOf(const PointList& points) {
    if (points.empty()) return {};
    BoxF box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const PointF& p : points) box = Union(box, {p.x, p.y, p.x, p.y});
    return box;
}

DrawModelBuilder& DrawModelBuilder::Page(float left, float top, float right, float bottom) {
    page_ = BoxF{left, top, right, bottom};
    return *this;
}

BoxF DrawModelBuilder::PointsBox(const PointList& points) const { return BoundsOf(points); }

BoxF DrawModelBuilder::ArcBox(const BoxF& rect, PointF, PointF) const {
    return UpBox(rect.x1, rect.y1, rect.x2, rect.y2);
}

void DrawModelBuilder::CloseGroup(DrawObject& group) const {
    uint16_t count = 0;
    bool first = true;
    for (DrawObject* m = group.firstChild.get(); m; m = m->next.get(), ++count) {
        group.box = first ? m->box : Union(group.box, m->box);
        first = false;
    }
    group.childCount = count;
}

DrawModelBuilder& DrawModelBuilder::Line(float x1, float y1, float x2, float y2) {
    DrawObject& o = Append(KIND_LINE);
    o.startX = x1;
    o.startY = y1;
    o.endX = x2;
    o.endY = y2;
    o.box = UpBox(x1, y1, x2, y2);
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Rectangle(float x1, float y1, float x2, float y2) {
    DrawObject& o = Append(KIND_RECTANGLE);
    o.corners = {x1, y1, x2, y2};
    o.box = UpBox(x1, y1, x2, y2);
    return *this;
}

DrawModelBuilder& DrawModelBuilder::RoundRect(float x1, float y1, float x2, float y2, uint16_t rounding) {
    Rectangle(x1, y1, x2, y2);
    Last().kind = KIND_ROUND_RECT;
    Last().rounding = rounding;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Ellipse(float x1, float y1, float x2, float y2) {
    Rectangle(x1, y1, x2, y2);
    Last().kind = KIND_ELLIPSE;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::PaintRgn(std::vector<uint16_t> words) {
    Append(KIND_PAINT_RGN).extra().regionWords = std::move(words);
    return *this;
}

DrawModelBuilder& DrawModelBuilder::SetROP2(uint8_t mode) {
    Append(KIND_SET_ROP2).penStyle = mode;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Clip(float x1, float y1, float x2, float y2) {
    Append(KIND_CLIP).box = {x1, y1, x2, y2};
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Label(std::string text, float x, float y) {
    DrawObject& o = Append(KIND_LABEL);
    o.extra().text = std::move(text);
    o.originX = x;
    o.originY = y;
    o.box = {x, y, x, y};
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Comment(std::vector<uint8_t> bytes) {
    DrawObject& o = Append(KIND_COMMENT);
    o.penColor = static_cast<uint16_t>(bytes.size());
    o.extra().data = std::move(bytes);
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Bitmap(std::vector<uint8_t> dib, BoxF destination) {
    DrawObject& o = Append(KIND_BITMAP);
    o.extra().dib = std::move(dib);
    o.box = destination;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::BitmapFile(std::string path, BoxF destination) {
    DrawObject& o = Append(KIND_BITMAP);
    o.penStyle = BITMAP_IN_TEMP_FILE;
    o.extra().dibFile.Reset(std::move(path));
    o.box = destination;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Pen(uint32_t color, uint16_t width, uint8_t style) {
    DrawObject& o = Last();
    o.penColor = color;
    o.penWidth = width;
    o.penStyle = style;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::PenWidthY(uint16_t width) {
    Last().penWidthY = width;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Style(uint8_t penStyle) {
    Last().penStyle = penStyle;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Pattern(std::vector<uint8_t> patternBitmap, uint32_t patternColor) {
    Last().fillStyle = FILL_PATTERN;
    Last().extra().data = std::move(patternBitmap);
    Last().patternColor = patternColor;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Origin(float x, float y) {
    DrawObject& o = Last();
    o.box = {o.box.x1 - o.originX + x, o.box.y1 - o.originY + y, o.box.x2 - o.originX + x, o.box.y2 - o.originY + y};
    o.originX = x;
    o.originY = y;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Scale(float sx, float sy) {
    Last().xScale = sx;
    Last().yScale = sy;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Alignment(uint8_t code) {
    Last().extra().alignment = code;
    return *this;
}

DrawModelBuilder& DrawModelBuilder::Normalize() {
    DrawObject& o = Last();
    switch (o.kind) {
        case KIND_LINE: NormalizeLineObject(&o); break;
        case KIND_ARC:
        case KIND_CLOCKWISE_ARC:
        case KIND_PIE:
        case KIND_CHORD: NormalizeArcObject(&o); break;
        case KIND_ELLIPSE:
        case KIND_RECTANGLE:
        case KIND_ROUND_RECT: NormalizeBoxObject(&o); break;
        default: NormalizePointListObject(o.points.data(), o.points.size(), &o); break;
    }
    return *this;
}

std::unique_ptr<DrawModel> DrawModelBuilder::Build() {
    auto model = std::make_unique<DrawModel>();
    DrawPage& page = model->pages.emplace_back();
    page.pageFlag = 1;
    BoxF bounds;
    bool first = true;
    for (const DrawObject* o = First(); o; o = o->next.get()) {
        bounds = first ? o->box : Union(bounds, o->box);
        first = false;
    }
    const BoxF box = page_.value_or(bounds);
    page.left = box.x1;
    page.top = box.y1;
    page.right = box.x2;
    page.bottom = box.y2;
    page.objectCount = CountObjects(First());
    page.firstObject = TakeList();
    page_.reset();
    return model;
}

}  // namespace kvr::testing
