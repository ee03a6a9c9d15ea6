// Where the coordinates of a drawing's symbols end up: every symbol's local
// coordinates go through its own rotation (about the origin), rotation
// point, scale and position, then through those of each open group, the
// innermost first. Rotations follow the shared rule of the integer writers
// (tenths / 1800 x 3.14159 as a float, float sine and cosine, truncation
// toward zero); boxes and arcs turn only by multiples of 900, and only
// positive angles turn at all. Ellipses and arcs that cannot be drawn as
// their own records become points through the shared quadrant walk, one
// sample every 20 units of height for ellipses and 10 for arcs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kvr/drw/reader.h"
#include "kvr/drw/symbol_block.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvrfilter.h"

namespace kvr::drw_import {

using drw::DrwBox;
using drw::DrwPoint;
using drw::DrwSymbol;
using drw::SymbolBlock;

// One open Composite or path: its symbol, the scale it applies to its
// members, and the points its members collected inside a path.
struct DrwGroupEntry {
    const DrwSymbol* group = nullptr;
    float xScale = 1.0f;
    float yScale = 1.0f;
    std::vector<DrwPoint> points;
};

// The open groups, outermost first; it grows with the nesting.
extern std::vector<DrwGroupEntry> gDrwGroupStack;
inline int32_t DrwGroupDepth() { return static_cast<int32_t>(gDrwGroupStack.size()) - 1; }

// w / (w + extension) of the box's width and height, as floats; 1 for an
// extension of 0 or a zero denominator.
struct DrwScale {
    float x = 1.0f;
    float y = 1.0f;
};
DrwScale ScaleOf(const SymbolBlock& block);

// Opens a level for a Composite or path symbol with its own scale.
void PushDrwGroup(const DrwSymbol& group);

inline constexpr RotationRule kDrwRotation{true, true};

// Whether the symbol's angle and that of every open group are multiples
// of 900.
bool IsAxisAligned(const SymbolBlock& block);

// An arc's points and the frame of its ellipse, in local units.
struct DrwArc {
    DrwPoint start;
    DrwPoint end;
    DrwBox frame;
};

// Rotations about (0, 0) by an angle in tenths of a degree.
void RotatePoints(std::span<DrwPoint> points, int16_t angle);
// Only by multiples of 900: the bounding box of the turned corners.
void RotateBox(DrwBox& box, int16_t angle);
// Only by multiples of 900: the points turn, the frame becomes the bounding
// box of its turned corners (each product truncated on its own) and of its
// unturned corners.
void RotateArc(DrwArc& arc, int16_t angle);

// The transform of a symbol's coordinates, in place.
void TransformPointList(std::span<DrwPoint> points, const SymbolBlock& block);
void TransformBox(DrwBox& box, const SymbolBlock& block);
void TransformArc(DrwArc& arc, const SymbolBlock& block);

// The closed ring of the frame's ellipse from its top centre down the right
// side and back: 2n + 1 points, n = (2e + 19) / 20 for the half height e.
FilterStatus EllipseToPoints(DrwBox frame, std::vector<DrwPoint>& points);
// The walk along the frame's ellipse from the start to the end,
// counter-clockwise (or clockwise) as seen with y growing downward. An end
// just behind the start walks the whole turn; a start or end at the centre
// is taken on the positive x axis.
FilterStatus ArcToPoints(const DrwArc& arc, bool clockwise, std::vector<DrwPoint>& points);

// The centre of a frame as the walks take it.
DrwPoint FrameCentre(const DrwBox& frame);

}  // namespace kvr::drw_import
