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
#include <memory>
#include <string>
#include <vector>

#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/object_list_builder.h"

namespace kvr::testing {

using shapes2::ShapeObject;

class ShapeListBuilder : public ObjectListBuilder<ShapeListBuilder, ShapeObject, Point16, Box16> {
public:
    ShapeListBuilder() = default;

    // ---- shapes (the arc, point and curve kinds and Object: ObjectListBuilder;
    // an arc's box is the span of its two points limited to its rectangle)
    ShapeListBuilder& Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    ShapeListBuilder& Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    ShapeListBuilder& RoundRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t rounding);
    ShapeListBuilder& Ellipse(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    ShapeListBuilder& Clip(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // A Label with the face "Arial", 12 units high, 6 wide, at (x, y).
    ShapeListBuilder& Label(std::string text, int16_t x, int16_t y);
    ShapeListBuilder& Comment(std::vector<uint8_t> bytes);
    // A Bitmap (kind 22) held in memory, or in a temporary file the object owns.
    ShapeListBuilder& Bitmap(std::vector<uint8_t> dib, Box16 destination);
    ShapeListBuilder& BitmapFile(std::string path, Box16 destination);

    // ---- modifiers of the last object (Fill, Rotation, Box, Face, CharSize:
    // ObjectListBuilder)
    ShapeListBuilder& Pen(uint32_t color, int16_t width = 1, uint8_t style = PEN_SOLID);
    ShapeListBuilder& NoPen();
    ShapeListBuilder& Pattern(std::vector<uint8_t> patternDib);
    ShapeListBuilder& Origin(int16_t x, int16_t y);
    ShapeListBuilder& ScaleDelta(int16_t dx, int16_t dy);
    ShapeListBuilder& Rop2(int16_t mode);

    // The list's first object (null for an empty list); the builder is empty
    // afterwards.
    std::unique_ptr<ShapeObject> Build() { return TakeList(); }

private:
    friend class ObjectListBuilder<ShapeListBuilder, ShapeObject, Point16, Box16>;
    Box16 PointsBox(const std::vector<Point16>& points) const;
    Box16 ArcBox(const Box16& rect, Point16 start, Point16 end) const;
    void CloseGroup(ShapeObject& group) const;
    ShapeListBuilder& BoxShape(uint8_t kind, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
};

// The bounding box (left, top, right, bottom) of one or more points.
Box16 BoundsOfPoints(const std::vector<Point16>& points);

// A Text object (kind 25) whose text-run block holds one run at (5, 5),
// bold, 12 units, and whose stream sets an italic font of width 200 and
// height 400, the colour red, then the characters as one string.
std::unique_ptr<ShapeObject> OneRunTextObject(const std::string& characters);

}  // namespace kvr::testing
