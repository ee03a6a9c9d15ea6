// The frame of a metafile's drawing, shared by the metafile readers: its
// first window when it sets one, else the box of its placeable header, else
// the bounds of what it draws.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/window_mapping.h"

namespace kvr {

// Widens box (x0, y0, x1, y1: left, top, right, bottom, each side ordered)
// to hold added as well.
template <typename Box>
void WidenBox(Box& box, const Box& added) {
    box.x0 = std::min(box.x0, added.x0);
    box.y0 = std::min(box.y0, added.y0);
    box.x1 = std::max(box.x1, added.x1);
    box.y1 = std::max(box.y1, added.y1);
}

// The smallest box holding every box added, in record coordinates.
class DrawingBounds {
public:
    void Add(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
    bool empty() const { return empty_; }
    // 0, 0, 0, 0 when nothing was added.
    FrameBox box() const { return box_; }

private:
    FrameBox box_;
    bool empty_ = true;
};

// A metafile without a window extent has no frame of its own: the placeable
// header's box stands for it when there is one and it is not empty, else the
// bounds of the drawing.
FrameBox MetafileFrame(const WindowMapping& window, const PlaceableHeader& placeable, const DrawingBounds& drawn);

}  // namespace kvr
