// The shape writers of the PICT export, one per kind of kPictKindTable:
// rectangles, ovals, rounded rectangles, lines, polygons, groups and paths,
// clips (pict_shapes.cpp), and arcs, pies and chords (pict_arcs.cpp).
//
// A writer takes its object and the walk and returns 0, 13 from the
// emitters, 420 for a figure too large for a record, or 64. Writers change
// their object: the pen is stored back scaled, rectangles grow by the pen,
// shapes turned into points get a polygon kind, written points are released.
#pragma once

#include <cstdint>

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

FilterStatus WritePictRect(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictEllipse(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictRoundRect(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictLine(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictPolyline(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictPolygon(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictClip(ShapeObject& object, const WalkVariant& walk);
// Open a composite or path level; Clip and tiled paths open none, since the
// walk does not go into them.
FilterStatus BeginComposite(ShapeObject& object, const WalkVariant& walk);
FilterStatus BeginPathObject(ShapeObject& object, const WalkVariant& walk);

// ---- Arcs, pies and chords

FilterStatus WritePictArc(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictPie(ShapeObject& object, const WalkVariant& walk);
FilterStatus WritePictChord(ShapeObject& object, const WalkVariant& walk);

// The QuickDraw angle, whole degrees clockwise from 12 o'clock, of a point
// at (dx, dy) from the centre of an ellipse of radii rx, ry.
int16_t PictArcAngle(int32_t dx, int32_t dy, int32_t rx, int32_t ry);
// The angles of an arc opcode after its rectangle: QuickDraw sweeps
// clockwise, so the arc starts at the Windows end point's angle.
struct PictArcAngles {
    int16_t start = 0;
    int16_t sweep = 0;
};
PictArcAngles ArcAnglesOf(const ShapeObject& arc);

}  // namespace kvr::pict_export
