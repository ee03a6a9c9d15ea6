/*
 * Holds the one plotter state that the commands share, and resets it for a conversion. A character
 * cell given relative to P1-P2 is kept as percentages, from which the size in plotter units is
 * worked out again on request.
 */
#include "kvr/hpgl_import/plotter_state.h"

#include <cmath>

namespace kvr::hpgl {

PlotterState gPlotter;

namespace {
// Red is in the low byte: Rgb(255, 0, 0) is 0x0000FF.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
}  // namespace

const std::array<uint32_t, 8> PenColorTable = {
    Rgb(0, 0, 0),     Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(255, 0, 0),
    Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(128, 128, 128),
};

FilterStatus ResetPlotterState() {
    // Freed first, as the assignment below overwrites the list's head.
    shapes2::FreeModelObjects(gPlotter.objects.first);
    gPlotter = PlotterState{};
    // New objects carry what the builders give them, nothing more.
    gPlotter.objects.defaults = shapes2::ObjectDefaults{PEN_SOLID, 0, 1, 1, 0, 0};
    UpdateCharacterCell();
    return STATUS_OK;
}

void SetRelativeCell(float widthPercent, float heightPercent) {
    gPlotter.relativeCell = true;
    gPlotter.relativeCellSize = {widthPercent, heightPercent};
    UpdateCharacterCell();
}

void UpdateCharacterCell() {
    PlotterState& s = gPlotter;
    // An absolute size does not follow P1 and P2.
    if (!s.relativeCell) return;
    s.charWidth = Coord(double{s.relativeCellSize.x} * 0.01 * std::fabs(double{s.p2.x} - s.p1.x));
    s.charHeight = Coord(double{s.relativeCellSize.y} * 0.01 * std::fabs(double{s.p2.y} - s.p1.y));
}

// Undoes the scaling: with origin 100, factor 10 and minimum 5, 200 becomes 15.
PointF UserPoint(PointF p) {
    const PlotterState& s = gPlotter;
    if (!s.scalingOn) return p;
    return {(p.x - s.scaleOrigin.x) / s.scaleFactor.x + s.userMin.x,
            (p.y - s.scaleOrigin.y) / s.scaleFactor.y + s.userMin.y};
}

}  // namespace kvr::hpgl
