// Window origin and extent of a metafile, the drawing's frame taken from the
// first window, and the mapping of later coordinates back into that window.
// Shared by the metafile readers.
#pragma once

#include <cstdint>

namespace kvr {

struct Window {
    int16_t originX = 0;
    int16_t originY = 0;
    int16_t extentX = 0;
    int16_t extentY = 0;
    bool operator==(const Window&) const = default;
};

struct FrameBox {
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const FrameBox&) const = default;
};

class WindowMapping {
public:
    // Forgets every window; the frame starts as initialFrame until the window
    // records fix it.
    void Reset(const FrameBox& initialFrame = {}) {
        *this = WindowMapping{};
        frame_ = initialFrame;
    }

    // SetWindowOrg and SetWindowExt. The first origin and the first extent fix
    // the frame; from the second extent on, coordinates are mapped.
    void SetOrigin(int16_t x, int16_t y);
    void SetExtent(int16_t x, int16_t y);

    // SetMapMode: the first mode with a fixed unit gives the drawing's units
    // per inch when no placeable header states them.
    void SetMapMode(uint16_t mode);
    // That mode's units per inch; 0 while none was set.
    uint16_t mapModeUnitsPerInch() const { return mapModeUnitsPerInch_; }

    // Whether coordinates are mapped: more than one SetWindowExt seen.
    bool mapping() const { return extentCount_ > 1; }

    // Maps a point from the current window into the first window when mapping
    // is on; an axis whose current extent is 0 is left as it stands.
    void MapPoint(int16_t& x, int16_t& y) const;
    // MapPoint, and while the current window grows down and the first one
    // grows right, the first window's origin added to each mapped axis (the
    // sum cut to 16 bits): the mapping of a reader whose frame keeps its origin.
    void MapPointFromFrameOrigin(int16_t& x, int16_t& y) const;
    void MapBox(int16_t& x0, int16_t& y0, int16_t& x1, int16_t& y1) const {
        MapPoint(x0, y0);
        MapPoint(x1, y1);
    }
    // Scales a length (a font size) into the first window when mapping is on.
    int16_t ScaleLength(int16_t length, bool vertical) const;

    // The current window, which SaveDC keeps and RestoreDC puts back.
    const Window& current() const { return current_; }
    void RestoreCurrent(const Window& window) { current_ = window; }

    const Window& firstWindow() const { return first_; }
    const FrameBox& frame() const { return frame_; }
    uint16_t extentCount() const { return extentCount_; }

private:
    Window last_;     // the last origin and extent read
    Window current_;  // the window the mapping uses
    Window first_;
    FrameBox frame_;
    uint16_t extentCount_ = 0;
    uint16_t mapModeUnitsPerInch_ = 0;
    bool originTaken_ = false;
    bool extentTaken_ = false;
};

}  // namespace kvr
