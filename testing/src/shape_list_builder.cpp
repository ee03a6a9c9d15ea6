// Builder of integer shape lists for tests.
#include "kvr/testing/shape_list_builder.h"

#include <algorithm>
#include <utility>

#include "kvr/metafile/arc_bounds.h"

namespace kvr::testing {

// The points may come in any order: (30,5) and (10,20) give the box (10,5)-(30,20). No points give
// a zero box.
Box16 BoundsOfPoints(const std::vector<Point16>& points) {
    if (points.empty()) return {};
    // Starting from the first point rather than from zero keeps the origin out of the box when no
    // point lies there.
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

Box16 ShapeListBuilder::PointsBox(const std::vector<Point16>& points) const { return BoundsOfPoints(points); }

Box16 ShapeListBuilder::ArcBox(const Box16& rect, Point16 start, Point16 end) const {
    return ArcBounds(rect, start, end, false);
}

// Sets the group's box to the union of its direct children's boxes. It does not descend, so a
// nested group has to be closed before the group around it. A group without children keeps the box
// it had.
void ShapeListBuilder::CloseGroup(ShapeObject& group) const {
    bool first = true;
    for (const ShapeObject* m = group.firstChild.get(); m; m = m->next.get()) {
        // The first child replaces the old box instead of joining it, so a stale or zero box
        // cannot widen the result.
        group.box = first ? m->box : Union(group.box, m->box);
        first = false;
    }
}

ShapeListBuilder& ShapeListBuilder::BoxShape(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ShapeObject& o = Append(kind);
    // Opposite corners may be given either way round; both stored boxes come out ordered. The
    // pen's width is not added to them.
    o.corners = BoundsOfPoints({{x1, y1}, {x2, y2}});
    o.box = o.corners;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ShapeObject& o = Append(KIND_LINE);
    // Start and end keep the caller's direction, while the box is ordered. A line from (30,5) to
    // (10,20) still starts at x 30, though its box starts at x 10.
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

ShapeListBuilder& ShapeListBuilder::Clip(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Unlike the rectangle shapes, the corners are stored as given, so the caller passes them
    // already ordered.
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
    // The box allows 6 units for each byte of text and 12 for the height: "abc" at (10,20) gives
    // (10,20)-(28,32). The length is read from o.text because the parameter has been moved from.
    o.box = {x, y, static_cast<int16_t>(x + 6 * static_cast<int16_t>(o.text.size())), static_cast<int16_t>(y + 12)};
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Comment(std::vector<uint8_t> bytes) {
    ShapeObject& o = Append(KIND_COMMENT);
    // For a comment, penColor carries the byte count. It has to be read before the move below
    // empties the vector.
    o.penColor = static_cast<uint32_t>(bytes.size());
    o.comment = std::move(bytes);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Bitmap(std::vector<uint8_t> dib, Box16 destination) {
    ShapeObject& o = Append(KIND_BITMAP);
    // For bitmaps, penStyle tells where the bits are kept, so calling Pen or NoPen after this
    // would overwrite that mark.
    o.penStyle = shapes2::BITS_IN_MEMORY;
    o.dib = std::move(dib);
    o.box = destination;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::BitmapFile(std::string path, Box16 destination) {
    ShapeObject& o = Append(KIND_BITMAP);
    o.penStyle = shapes2::BITS_IN_TEMP_FILE;
    o.dibFile = platform::OwnedTempFile(std::move(path));
    o.box = destination;
    return *this;
}

// Like the other modifiers below, this changes the last object, so it is called right after the
// shape it applies to. One width serves both axes.
ShapeListBuilder& ShapeListBuilder::Pen(uint32_t color, int16_t width, uint8_t style) {
    ShapeObject& o = Last();
    o.penColor = color;
    o.penWidthX = o.penWidthY = width;
    o.penStyle = style;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::NoPen() {
    // Colour and width stay as they were; only the style says that nothing is drawn.
    Last().penStyle = PEN_NONE;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Pattern(std::vector<uint8_t> patternDib) {
    // The fill style is set together with the bytes, so the pattern and the style that selects it
    // stay in step.
    Last().fillStyle = FILL_PATTERN;
    Last().pattern = std::move(patternDib);
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Origin(int16_t x, int16_t y) {
    // Moves only the origin; the box of a label keeps the place it got from its first position.
    Last().originX = x;
    Last().originY = y;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::ScaleDelta(int16_t dx, int16_t dy) {
    Last().scaleDeltaX = dx;
    Last().scaleDeltaY = dy;
    return *this;
}

ShapeListBuilder& ShapeListBuilder::Rop2(int16_t mode) {
    Last().rop2 = mode;
    return *this;
}

// A text-run block of one run whose stream holds a font, a colour and a string.
std::unique_ptr<ShapeObject> OneRunTextObject(const std::string& characters) {
    auto text = std::make_unique<ShapeObject>(KIND_TEXT);
    // The block is 14 bytes of header followed by 31 bytes for the single run, so offsets written
    // as 14 + n below are fields of that run.
    std::vector<uint8_t> block(14 + 31, 0);
    block[7] = 1;        // bold
    block[8] = 12;       // size
    block[12] = 1;       // one run
    block[14 + 15] = 5;  // x, y of the run
    block[14 + 17] = 5;
    block[14 + 23] = 1;                                            // stream 1
    // Each stream entry is a tag byte, a 16-bit length with the low byte first, and that many
    // bytes of data. The font entry has tag 1 and length 6; the colour entry has tag 6 and length
    // 3.
    std::vector<uint8_t> stream = {1, 6, 0, 0, 2, 200, 0, 144, 1,  // font: italic, 20 points
                                   6, 3, 0, 0, 0, 255};            // colour: red
    const uint16_t n = static_cast<uint16_t>(characters.size());
    // The string entry's length covers 14 fixed bytes plus the characters, so "Hi" gives 16. Only
    // the low byte of the length is filled in, which limits the text to 241 bytes.
    const std::vector<uint8_t> head = {4, static_cast<uint8_t>(14 + n), 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, static_cast<uint8_t>(n),      0};
    stream.insert(stream.end(), head.begin(), head.end());
    stream.insert(stream.end(), characters.begin(), characters.end());
    stream.push_back(0);
    text->runs.block = block;
    text->runs.streams = {stream};
    return text;
}

}  // namespace kvr::testing
