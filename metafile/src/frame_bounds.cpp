/*
 * Decides which rectangle and which resolution describe a metafile when several sources may state
 * them. A window extent wins over the placeable header's box, and the box of what was drawn is the
 * last resort. The resolution is then fitted to the frame that was chosen.
 */
#include "kvr/metafile/frame_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvr {

void DrawingBounds::Add(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const FrameBox added{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    // The first box replaces box_ instead of widening it, so the initial value of box_ never
    // counts as drawn.
    if (empty_) {
        box_ = added;
        empty_ = false;
        return;
    }
    WidenBox(box_, added);
}

FrameBox MetafileFrame(const WindowMapping& window, const PlaceableHeader& placeable, const DrawingBounds& drawn) {
    if (window.extentCount() > 0) return window.frame();
    // A placeable box without width or height is passed over.
    if (placeable.key == PLACEABLE_KEY && placeable.left != placeable.right && placeable.top != placeable.bottom) {
        return FrameBox{placeable.left, placeable.top, placeable.right, placeable.bottom};
    }
    return drawn.box();
}

uint16_t MapModeUnitsPerInch(uint16_t mapMode) {
    switch (mapMode) {
        case 2: return 254;   // MM_LOMETRIC, 0.1 mm
        case 3: return 2540;  // MM_HIMETRIC, 0.01 mm
        case 4: return 100;   // MM_LOENGLISH, 0.01 inch
        case 5: return 1000;  // MM_HIENGLISH, 0.001 inch
        case 6: return 1440;  // MM_TWIPS
        // Zero means that the mode fixes no physical unit.
        default: return 0;
    }
}

uint16_t MetafileUnitsPerInch(const PlaceableHeader& placeable, const FrameBox& frame, uint16_t mapModeUnitsPerInch) {
    if (placeable.key != PLACEABLE_KEY || placeable.unitsPerInch == 0) {
        return StatedOrScreenUnitsPerInch(mapModeUnitsPerInch);
    }
    int32_t frameSpan = std::abs(int32_t{frame.x1} - frame.x0);
    int32_t boxSpan = std::abs(int32_t{placeable.right} - placeable.left);
    // Height stands in when either width is zero.
    if (frameSpan == 0 || boxSpan == 0) {
        frameSpan = std::abs(int32_t{frame.y1} - frame.y0);
        boxSpan = std::abs(int32_t{placeable.bottom} - placeable.top);
    }
    if (frameSpan == 0 || boxSpan == 0 || frameSpan == boxSpan) return placeable.unitsPerInch;
    // Keeps the physical size: a box 1000 wide at 1440 units per inch and a frame 500 wide give
    // 720.
    const double units = std::round(static_cast<double>(placeable.unitsPerInch) * frameSpan / boxSpan);
    return static_cast<uint16_t>(std::clamp(units, 1.0, 65535.0));
}

}  // namespace kvr
