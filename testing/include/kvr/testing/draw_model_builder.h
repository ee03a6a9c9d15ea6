// Builds import drawing models (kvr::DrawModel) for tests from readable calls:
//
//   auto model = DrawModelBuilder()
//                    .Line(0, 0, 100, 50).Pen(0x0000FF, 2, PEN_DASH)
//                    .Rectangle(10, 10, 60, 40).Fill(FILL_SOLID, 0x00FF00).Rotation(150)
//                    .ClosedPath([](DrawModelBuilder& path) {
//                        path.Polygon({{0, 0}, {10, 0}, {10, 10}});
//                        path.Ellipse(20, 0, 40, 10);
//                    })
//                    .Build();
//
// Each shape call appends one object to the list being built (the page, or
// the member list of the innermost group call) and sets its kind data in the
// object's local coordinates. Its `box` is set from that geometry, y up (x1
// smallest x, y1 largest y, x2 largest x, y2 smallest y), and moved with
// Origin. The modifiers (Pen, Fill, Origin, Scale, Rotation, ...) change the
// last object appended to the current list; after a group call that is the
// group. Build gives the page the union of the top-level boxes as its page
// box, y up, unless Page named one, and records the object count.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/object_list_builder.h"

namespace kvr::testing {

class DrawModelBuilder : public ObjectListBuilder<DrawModelBuilder, DrawObject, PointF, BoxF> {
public:
    DrawModelBuilder() = default;

    // The page box as a loader stores it (left, top, right, bottom).
    DrawModelBuilder& Page(float left, float top, float right, float bottom);

    // ---- shapes (the arc, point and curve kinds and Object: ObjectListBuilder)
    DrawModelBuilder& Line(float x1, float y1, float x2, float y2);
    DrawModelBuilder& Rectangle(float x1, float y1, float x2, float y2);
    DrawModelBuilder& RoundRect(float x1, float y1, float x2, float y2, uint16_t rounding);
    DrawModelBuilder& Ellipse(float x1, float y1, float x2, float y2);
    DrawModelBuilder& PaintRgn(std::vector<uint16_t> words);
    DrawModelBuilder& SetROP2(uint8_t mode);
    DrawModelBuilder& Clip(float x1, float y1, float x2, float y2);
    DrawModelBuilder& Label(std::string text, float x, float y);
    DrawModelBuilder& Comment(std::vector<uint8_t> bytes);
    // A Bitmap (kind 22) held in memory, or spooled to a temporary file.
    DrawModelBuilder& Bitmap(std::vector<uint8_t> dib, BoxF destination);
    DrawModelBuilder& BitmapFile(std::string path, BoxF destination);

    // ---- modifiers of the last object (Fill, Rotation, Box, Face, CharSize:
    // ObjectListBuilder)
    DrawModelBuilder& Pen(uint32_t color, uint16_t width = 1, uint8_t style = PEN_SOLID);
    DrawModelBuilder& PenWidthY(uint16_t width);
    DrawModelBuilder& NoPen() { return Style(PEN_NONE); }
    DrawModelBuilder& Style(uint8_t penStyle);
    DrawModelBuilder& Pattern(std::vector<uint8_t> patternBitmap, uint32_t patternColor);
    DrawModelBuilder& Origin(float x, float y);  // also moves the box
    DrawModelBuilder& Scale(float sx, float sy);
    DrawModelBuilder& Alignment(uint8_t code);
    // The loaders' normalisation (Normalize*Object of the kind): the kind
    // data becomes relative to the box's first corner, which becomes the origin.
    DrawModelBuilder& Normalize();

    // The model; the builder is empty afterwards.
    std::unique_ptr<DrawModel> Build();

private:
    friend class ObjectListBuilder<DrawModelBuilder, DrawObject, PointF, BoxF>;
    BoxF PointsBox(const PointList& points) const;
    BoxF ArcBox(const BoxF& rect, PointF start, PointF end) const;
    void CloseGroup(DrawObject& group) const;

    std::optional<BoxF> page_;
};

// The y-up box (x1 smallest x, y1 largest y, x2 largest x, y2 smallest y) of points.
BoxF BoundsOf(const PointList& points);

}  // namespace kvr::testing
