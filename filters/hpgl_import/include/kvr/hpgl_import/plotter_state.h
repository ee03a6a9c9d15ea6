// The HP-GL parser's plotter state: pen, scaling, fill and label settings,
// the polygon buffer and the object list being built. One instance per
// library; every conversion starts from the reset values.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::hpgl {

struct PointF {
    float x = 0;
    float y = 0;
};

// One element of the polygon buffer: a pen-down run, a circle or an arc
// collected in polygon mode for FP and EP.
enum class BufferKind : uint8_t { EMPTY = 0, POINTS = 1, CIRCLE = 2, ARC = 3 };
struct PolygonBufferItem {
    BufferKind kind = BufferKind::EMPTY;
    // circle: box x1, y1, x2, y2; arc: the box, then start and end point
    std::array<int16_t, 8> values{};
    std::vector<Point16> points;  // point run
};

// The plotter's character size after IN and DF: 0.75 % of P2x - P1x wide
// and 1.5 % of P2y - P1y high.
constexpr float kDefaultRelativeWidth = 0.75f;
constexpr float kDefaultRelativeHeight = 1.5f;

struct PlotterState {
    PointF penPosition;
    PointF runStart;  // where the next pen-down run starts
    bool penUp = false;
    bool relativeMode = false;
    int16_t polygonMode = 2;  // 2: not in polygon mode
    // Filled items in order; the open item the next run, circle or arc goes
    // to is implicit at the end. The buffer exists from the start of a parse.
    std::vector<PolygonBufferItem> polygonBuffer;
    // The pen-down run a motion command is reading, kept from one command
    // to the next so that its room grows once per parse, not per run.
    std::vector<Point16> penRun;
    // A pen-down run in polygon mode continues the last point run until a
    // pen-up move, PM0 or PM1 closes that subpolygon.
    bool subpolygonOpen = false;
    // Set by FP, cleared by PM0: the buffer's figures have been filled, so
    // EP outlines the fill instead of drawing them again.
    bool bufferFilled = false;
    PointF p1{80, 320};
    PointF p2{10080, 7520};
    bool scalingOn = false;
    PointF userMin;
    PointF scaleFactor{1.0f, 1.0f};
    PointF scaleOrigin;
    uint32_t selectedColour = 0;
    uint32_t drawColour = 0;
    uint8_t lineType = PEN_SOLID;
    int16_t lineWidth = 1;
    uint32_t fillColour = 0;
    uint8_t fillType = FILL_SOLID;  // a plotter starts with solid fill (FT1)
    uint8_t hatchStyle = 0;
    uint8_t labelTerminator = 3;  // ETX
    // The character cell in plotter units: set by SI, or a share of P1-P2
    // (SR, and the plotter's default) that follows IP.
    int16_t charWidth = 0;
    int16_t charHeight = 0;
    bool relativeCell = true;
    PointF relativeCellSize{kDefaultRelativeWidth, kDefaultRelativeHeight};  // per cent
    // Where a carriage return inside a label (or CP) takes the pen back to:
    // the pen position when the label started.
    PointF carriageReturn;
    // PW's unit: millimetres, or after WU1 per cents of the P1-P2 diagonal.
    bool relativeWidths = false;
    int16_t labelDirection = 0;  // whole degrees
    bool slantFlag = false;
    // The shape model's alignment code of LO: a plotter starts at LO1, the
    // capitals' bottom left at the pen.
    uint8_t labelAlignment = 8;
    shapes2::ShapeList objects;
    Box16 p1p2Box;  // grown by IP; the writer's extents of an empty drawing
    // How often the box and the scaling points were halved to fit 16 bits.
    uint8_t unitHalvings = 0;
};

extern PlotterState gPlotter;

// Pens 1 to 8; pen n is PenColorTable[n - 1].
extern const std::array<uint32_t, 8> PenColorTable;

// Every field to its start value; the object list and buffer emptied.
FilterStatus ResetPlotterState();

// Recomputes a relative character cell from P1 and P2.
void UpdateCharacterCell();
// A cell of these per cents of P2 - P1, following P1 and P2 from now on.
void SetRelativeCell(float widthPercent, float heightPercent);

// The pen width objects carry for a line width in plotter units. A width of
// one unit (0.025 mm) is thinner than any device's pixel: it becomes the
// one-pixel pen (width 0), which readers draw however far the picture is
// scaled down, where a geometric pen that thin vanishes in some of them.
inline int16_t ObjectPenWidth(int16_t lineWidth) { return lineWidth <= 1 ? 0 : lineWidth; }

// User units to plotter units, by the scaling in force (inline: every
// coordinate pair of a plot comes through here).
inline PointF AbsolutePoint(float u, float v) {
    const PlotterState& s = gPlotter;
    if (!s.scalingOn) return {u, v};
    return {(u - s.userMin.x) * s.scaleFactor.x + s.scaleOrigin.x,
            (v - s.userMin.y) * s.scaleFactor.y + s.scaleOrigin.y};
}
// Plotter units back to user units.
PointF UserPoint(PointF plotter);
// An offset or radius, each axis by its own factor while scaling is on.
inline PointF RelativeOffset(float du, float dv) {
    const PlotterState& s = gPlotter;
    if (!s.scalingOn) return {du, dv};
    return {du * s.scaleFactor.x, dv * s.scaleFactor.y};
}

// A plotter coordinate as an object coordinate: truncated toward zero and
// saturated to 16 bits (NaN gives 0).
inline int16_t Coord(double value) { return MetaCoord(value); }
inline Point16 CoordPoint(PointF p) { return {Coord(p.x), Coord(p.y)}; }

}  // namespace kvr::hpgl
