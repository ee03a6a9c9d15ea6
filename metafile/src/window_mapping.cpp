/*
 * Tracks window origins and extents and maps coordinates from the current window into the units of
 * the first. The first extent and origin also fix the frame, in whichever order they arrive. Later
 * calls change only the current and last windows.
 */
#include "kvr/metafile/window_mapping.h"

#include <cstdlib>

#include "kvr/metafile/frame_bounds.h"

namespace kvr {

namespace {

// first x (value - origin) / extent, the product wrapped to 32 bits and
// the quotient cut to 16 bits.
int16_t Scale(int32_t first, int32_t offset, int32_t extent) {
    // With first extent 1000, offset 50 and extent 200 the result is 250. Callers must rule out a
    // zero extent.
    auto product = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(first) * offset));
    return static_cast<int16_t>(static_cast<int64_t>(product) / extent);
}

}  // namespace

void WindowMapping::SetExtent(int16_t x, int16_t y) {
    ++extentCount_;
    last_.extentX = current_.extentX = x;
    last_.extentY = current_.extentY = y;
    if (extentCount_ != 1) return;
    first_.extentX = x;
    first_.extentY = y;
    // With no origin yet the frame starts at 0,0, and SetOrigin may still move it.
    if (!originTaken_) frame_.x0 = frame_.y0 = 0;
    frame_.x1 = static_cast<int16_t>(frame_.x0 + x);
    frame_.y1 = static_cast<int16_t>(frame_.y0 + y);
    extentTaken_ = true;
}

void WindowMapping::SetOrigin(int16_t x, int16_t y) {
    last_.originX = current_.originX = x;
    last_.originY = current_.originY = y;
    // An origin set after a second extent belongs to a later window and leaves the frame alone.
    if (extentCount_ > 1 || originTaken_) return;
    first_.originX = x;
    first_.originY = y;
    frame_.x0 = x;
    frame_.y0 = y;
    // The extent came first, so the frame slides: extent 100 x 50, then origin 10,20, gives 10,20
    // to 110,70.
    if (extentTaken_) {
        frame_.x1 = static_cast<int16_t>(x + last_.extentX);
        frame_.y1 = static_cast<int16_t>(y + last_.extentY);
    }
    originTaken_ = true;
}

void WindowMapping::SetMapMode(uint16_t mode) {
    // The first mode with a physical unit wins; modes that give 0 leave the place open.
    if (mapModeUnitsPerInch_ == 0) mapModeUnitsPerInch_ = MapModeUnitsPerInch(mode);
}

void WindowMapping::MapPoint(int16_t& x, int16_t& y) const {
    if (!mapping()) return;
    const Window& w = current_;
    if (w.extentX != 0) x = Scale(first_.extentX, x - w.originX, w.extentX);
    if (w.extentY != 0) {
        // A current window that runs upward, in a drawing whose first window
        // runs leftward, is measured from its far edge.
        if (w.extentY < 0 && first_.extentX < 0) {
            // With origin 100 and extent -100 the far edge is 0, so y 50 under a first extent of
            // 200 becomes 100.
            y = Scale(first_.extentY, y - (w.originY + w.extentY), std::abs(static_cast<int32_t>(w.extentY)));
        } else {
            y = Scale(first_.extentY, y - w.originY, w.extentY);
        }
    }
}

void WindowMapping::MapPointFromFrameOrigin(int16_t& x, int16_t& y) const {
    MapPoint(x, y);
    if (!mapping() || current_.extentY <= 0 || first_.extentX <= 0) return;
    // MapPoint's result is relative to the window origin, so the first origin is added back. An x
    // left unmapped by a zero extent is not shifted.
    if (current_.extentX != 0) x = static_cast<int16_t>(x + first_.originX);
    y = static_cast<int16_t>(y + first_.originY);
}

int16_t WindowMapping::ScaleLength(int16_t length, bool vertical) const {
    if (!mapping()) return length;
    // Absolute extents keep a length's sign whichever way the axes run.
    int32_t target = std::abs(static_cast<int32_t>(vertical ? first_.extentY : first_.extentX));
    int32_t source = std::abs(static_cast<int32_t>(vertical ? current_.extentY : current_.extentX));
    if (source == 0) return length;
    return Scale(target, length, source);
}

}  // namespace kvr
