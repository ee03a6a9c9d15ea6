// Builds integer shape lists (kvr::shapes2::ShapeObject) for tests from
// readable calls:
//
//   auto list = ShapeListBuilder()
//                   .Line(0, 0, 100, 50).Pen(0x0000FF, 2, PEN_DASH)
//                   .Rectangle(10, 10, 60, 40).Fill(FILL_SOLID, 0x00FF00).Rotation(900, 35, 25)
//                   .Composite([](ShapeListBuilder& members) {
//                       members.Polygon({{0, 0}, {10, 0}, {10, 10}});
//                       members.Ellipse(20, 0, 40, 10);
//                   })
//                   .Build();
//
// Each shape call appends one object to the list being built (the top-level
// list, or the member list of the innermost group call) and sets its kind
// data; its `box` is the bounding box of that geometry (left, top, right,
// bottom, smallest values first). A group's box is the union of its
// members' boxes. The modifiers (Pen, Fill, Origin, Rotation, ...) change
// the last object appended to the current list; after a group call that is
// the group.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvr/shapes2/shape_object.h"

namespace kvr::testing {

using shapes2::ShapeObject;

class ShapeListBuilder {
public:
    using Members = std::function<void(ShapeListBuilder&)>;

    ShapeListBuilder() = default;
    ShapeListBuilder(const ShapeListBuilder&) = delete;
    ShapeListBuilder& operator=(const ShapeListBuilder&) = delete;

    // ---- shapes
    ShapeListBuilder& Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    ShapeListBuilder& Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    ShapeListBuilder& RoundRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t rounding);
    ShapeListBuilder& Ellipse(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // Arc kinds: the ellipse's rectangle, the start and the end point; the
    // box is the span of the two points limited to the rectangle.
    ShapeListBuilder& Arc(Box16 rect, Point16 start, Point16 end);
    ShapeListBuilder& ClockwiseArc(Box16 rect, Point16 start, Point16 end);
    ShapeListBuilder& Pie(Box16 rect, Point16 start, Point16 end);
    ShapeListBuilder& Chord(Box16 rect, Point16 start, Point16 end);
    ShapeListBuilder& Polygon(std::vector<Point16> points);   // kind 1, closed
    ShapeListBuilder& Polyline(std::vector<Point16> points);  // kind 8, open
    ShapeListBuilder& Parabola(Point16 start, Point16 middle, Point16 end, bool closed = false);
    ShapeListBuilder& Spline(std::vector<Point16> points, bool closed = false);
    ShapeListBuilder& Bezier(std::vector<Point16> points, bool closed = false);
    ShapeListBuilder& Clip(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    ShapeListBuilder& Label(std::string text, int16_t x, int16_t y);
    ShapeListBuilder& Comment(std::vector<uint8_t> bytes);
    // A Bitmap (kind 22) held in memory, or in a temporary file the object owns.
    ShapeListBuilder& Bitmap(std::vector<uint8_t> dib, Box16 destination);
    ShapeListBuilder& BitmapFile(std::string path, Box16 destination);
    // Any kind, with no kind data.
    ShapeListBuilder& Object(uint8_t kind);

    // ---- groups: members(builder) appends the members
    ShapeListBuilder& Group(uint8_t kind, const Members& members);
    ShapeListBuilder& Composite(const Members& members) { return Group(KIND_COMPOSITE, members); }
    ShapeListBuilder& OpenPath(const Members& members) { return Group(KIND_OPEN_PATH, members); }
    ShapeListBuilder& ClosedPath(const Members& members) { return Group(KIND_CLOSED_PATH, members); }

    // ---- modifiers of the last object
    ShapeListBuilder& Pen(uint32_t color, int16_t width = 1, uint8_t style = PEN_SOLID);
    ShapeListBuilder& NoPen();
    ShapeListBuilder& Fill(uint8_t fillStyle, uint32_t color);
    ShapeListBuilder& Pattern(std::vector<uint8_t> patternDib);
    ShapeListBuilder& Origin(int16_t x, int16_t y);
    ShapeListBuilder& ScaleDelta(int16_t dx, int16_t dy);
    ShapeListBuilder& Rotation(int16_t tenths, int16_t centreX = 0, int16_t centreY = 0);
    ShapeListBuilder& Box(int16_t left, int16_t top, int16_t right, int16_t bottom);
    ShapeListBuilder& Rop2(int16_t mode);
    ShapeListBuilder& Face(std::string face);
    ShapeListBuilder& CharSize(int16_t height, int16_t width);

    ShapeObject& Last();

    // The list's first object (null for an empty list); the builder is empty
    // afterwards.
    std::unique_ptr<ShapeObject> Build();

private:
    struct OpenList {
        std::unique_ptr<ShapeObject>* head;
        ShapeObject* tail;
    };
    ShapeObject& Append(uint8_t kind);
    ShapeListBuilder& ArcShape(uint8_t kind, Box16 rect, Point16 start, Point16 end);
    ShapeListBuilder& PointShape(uint8_t kind, std::vector<Point16> points);
    ShapeListBuilder& BoxShape(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

    std::unique_ptr<ShapeObject> first_;
    std::vector<OpenList> lists_;
};

// The bounding box (left, top, right, bottom) of one or more points.
Box16 BoundsOfPoints(const std::vector<Point16>& points);

}  // namespace kvr::testing
