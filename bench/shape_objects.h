// The common fields of the generated ShapeObjects of the writer benchmarks:
// a place that moves with the object's number, a 400 by 300 box with its
// centre as rotation centre, and pens and fills that change now and then so
// that the writers' slot and cache paths are taken.
#pragma once

#include <cstdint>
#include <string>

#include "kvr/shapes2/shape_object.h"

namespace kvr::bench {

inline void PlaceBenchObject(shapes2::ShapeObject& o, int64_t i) {
    const int16_t x = static_cast<int16_t>((i * 37) % 19000);
    const int16_t y = static_cast<int16_t>((i * 91) % 19000);
    o.penColor = static_cast<uint32_t>((i / 7) % 5) * 0x00331100u;
    o.penWidthX = static_cast<int16_t>(1 + (i / 11) % 3);
    o.fillStyle = (i / 13) % 2 ? FILL_SOLID : FILL_HATCHED + 2;
    o.fillColor = static_cast<uint32_t>((i / 17) % 4) * 0x00003355u;
    o.box = {x, y, static_cast<int16_t>(x + 400), static_cast<int16_t>(y + 300)};
    o.centreX = static_cast<int16_t>(x + 200);
    o.centreY = static_cast<int16_t>(y + 150);
}

// A Rectangle or Ellipse on the object's box.
inline void MakeBenchBoxShape(shapes2::ShapeObject& o, uint8_t kind, int16_t rotation) {
    o.kind = kind;
    o.corners = o.box;
    o.rotation = rotation;
}

// A Label at the box's corner.
inline void MakeBenchLabel(shapes2::ShapeObject& o, int64_t i) {
    o.kind = KIND_LABEL;
    o.text = "label " + std::to_string(i);
    o.charHeight = 120;
    o.originX = o.box.x0;
    o.originY = o.box.y0;
}

}  // namespace kvr::bench
