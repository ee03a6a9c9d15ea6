#include "kvr/metafile/frame_bounds.h"

#include <algorithm>

namespace kvr {

void DrawingBounds::Add(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const FrameBox added{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (empty_) {
        box_ = added;
        empty_ = false;
        return;
    }
    WidenBox(box_, added);
}

FrameBox MetafileFrame(const WindowMapping& window, const PlaceableHeader& placeable, const DrawingBounds& drawn) {
    if (window.extentCount() > 0) return window.frame();
    if (placeable.key == PLACEABLE_KEY && placeable.left != placeable.right && placeable.top != placeable.bottom) {
        return FrameBox{placeable.left, placeable.top, placeable.right, placeable.bottom};
    }
    return drawn.box();
}

}  // namespace kvr
