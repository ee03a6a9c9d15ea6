// The frame of a metafile's drawing and its physical scale, shared by the
// metafile readers: the frame is its first window when it sets one, else
// the box of its placeable header, else the bounds of what it draws; its
// units per inch come from the placeable header, else from the unit that
// SetMapMode names, else a screen's 96.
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

// A metafile that states no unit counts screen pixels.
constexpr uint16_t SCREEN_UNITS_PER_INCH = 96;

// Units per inch as stated, or a screen's when none (0) is.
constexpr uint16_t StatedOrScreenUnitsPerInch(uint16_t unitsPerInch) {
    return unitsPerInch != 0 ? unitsPerInch : SCREEN_UNITS_PER_INCH;
}

// The units per inch of a SetMapMode mode with a fixed unit (MM_LOMETRIC 254,
// MM_HIMETRIC 2540, MM_LOENGLISH 100, MM_HIENGLISH 1000, MM_TWIPS 1440); 0
// for MM_TEXT, MM_ISOTROPIC, MM_ANISOTROPIC and unknown modes.
uint16_t MapModeUnitsPerInch(uint16_t mapMode);

// The units per inch of the frame's coordinates. A placeable header's value
// holds for its box; when the frame (the first window) spans a different
// width, readers stretch that window over the box, so the frame's units are
// rescaled by the two widths (the heights when a width is 0). Without a
// placeable header: the map mode's unit, else SCREEN_UNITS_PER_INCH. Always
// from 1 to 65535.
uint16_t MetafileUnitsPerInch(const PlaceableHeader& placeable, const FrameBox& frame, uint16_t mapModeUnitsPerInch);

}  // namespace kvr
