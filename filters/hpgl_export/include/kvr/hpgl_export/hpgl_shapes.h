// The HP-GL export's drawing output: pens chosen by colour among eight, line
// and fill types, and the writer of each shape kind, walked by the shared
// object walker with HpglKindTable. The caches make a shape select its pen
// and fill only when they change.
#pragma once

#include <array>
#include <cstdint>

#include "kvr/hpgl_export/hpgl_writer.h"
#include "kvr/shapes2/object_walk.h"

namespace kvr::hpgl_export {

using shapes2::WalkVariant;

struct PenCache {
    uint8_t style = 0;
    int16_t widthX = 1;
    int16_t widthY = 1;
    uint32_t color = 0;
    bool operator==(const PenCache&) const = default;
};

enum FillType : uint8_t { FILL_TYPE_SOLID = 0, FILL_TYPE_NONE = 1, FILL_TYPE_HATCHED = 2 };

struct BrushCache {
    uint8_t fillType = FILL_TYPE_SOLID;
    uint32_t color = 0;
    uint8_t hatch = 0;
};

constexpr int32_t kNoPenWidth = -1;

// The writer's state, reset for every file.
struct HpglWriterState {
    PagedFile* output = nullptr;
    PenCache pen;
    BrushCache brush;
    // The frame as the SC instruction gives it, for the label sizes.
    HpglFrame scaleWindow;
    // The input window IP gives (P1 top left, P2 bottom right on the paper).
    InputWindow window;
    // Plotter units on the paper per unit of the frame.
    double plotterUnitsPerUnit = 1;
    // The pen width the last PW set, in the frame's units; kNoPenWidth
    // before the first and after PW0.
    int32_t plotterPenWidth = kNoPenWidth;
    // A frame with one axis turned (growing up, or growing left) turns the
    // sense of rotation of its coordinates against the device's: arcs are
    // walked the other way round, so that they run counter-clockwise as the
    // metafile's device shows them.
    bool mirrored = false;
};
extern HpglWriterState gHpgl;

void ResetHpglWriter(PagedFile* output, const HpglFrame& scaleWindow);

// Pen 1 to 8 of the colour: each channel 255 above 126, else 0, and the
// pen of that colour (1 black, 2 blue, 3 green, 4 red, 5 cyan, 6 magenta,
// 7 yellow, 8 white).
uint8_t ColorToHpglPen(uint32_t color);
// "PW<mm>;" of a pen width in the frame's units: millimetres on the paper,
// two decimals, none below the thinnest pen (a cosmetic pen of width 0 is
// that pen).
HpglText PenWidthText(int32_t width);
// "SP<pen>;" of the colour: 0 or 13.
FilterStatus SelectHpglPen(uint32_t color);
// The object's pen, written only when it differs from the cache or the
// plotter's pen is the brush's; inside a closed path the colour is the
// outermost closed path's.
FilterStatus SelectObjectPen(const ShapeObject& object);
// The fill of the style byte in the colour (inside a closed path the
// outermost closed path's), always written.
FilterStatus SelectObjectBrush(const ShapeObject& object, uint32_t color, uint8_t fillStyle);

// The kind table's writers.
FilterStatus WriteHpglLine(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglPolyline(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglPolygon(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglRect(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglEllipse(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglArc(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglChord(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteHpglPie(ShapeObject& object, const WalkVariant& walk);
// The outline a Closed_path collected, filled and edged with the path's pen
// and brush; the points are released.
FilterStatus FlushClosedPath(ShapeObject& path, const WalkVariant& walk);
// Kind 5 (hpgl_labels.cpp).
FilterStatus WriteHpglLabel(ShapeObject& object, const WalkVariant& walk);
// Kind 25: each string of the runs selects the pen of its colour; nothing
// else is plotted. 64 for a Text object without its run block, 350 for runs
// that do not hold what they say.
FilterStatus WriteHpglText(ShapeObject& object, const WalkVariant& walk);

// The walk of this writer: HpglKindTable and the closed-path, polygon and
// polyline writers.
const WalkVariant& HpglWalk();

}  // namespace kvr::hpgl_export
