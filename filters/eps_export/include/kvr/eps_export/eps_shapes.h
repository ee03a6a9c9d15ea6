// The shape emitters of the EPS export: every kind of the integer shape
// model written as PostScript paths. Outside a path an emitter begins its
// own path with "n" and paints it; inside one it adds its points to the
// path, which the walk paints when the outermost path ends.
//
// Emitters consume the point lists they write. Each returns gEps.status or
// the status of a point conversion that failed.
#pragma once

#include <array>

#include "kvr/drawmodel/model.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::eps_export {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

FilterStatus WriteEpsPolygon(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsPolyline(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsLine(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsRect(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsEllipse(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsArc(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsChord(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsPie(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsRoundRect(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsBezier(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsSpline(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsParabola(ShapeObject& object, const WalkVariant& walk);

// Open a level for a Composite, or for an Open_path or Closed_path ("n" for
// an outermost path).
FilterStatus BeginComposite(ShapeObject& object, const WalkVariant& walk);
FilterStatus BeginPathObject(ShapeObject& object, const WalkVariant& walk);
// Paints an outermost path once its members are written: a Closed_path
// filled with its brush and stroked with its pen, an Open_path stroked.
FilterStatus FinishPathObject(ShapeObject& path, const WalkVariant& walk);

// The group markers around the polygons of a PolyPolygon record in the
// alternate fill mode: the polygons between them form one figure, filled by
// the even-odd rule. Any other object paints an open figure first.
FilterStatus BeginFigure(ShapeObject& object, const WalkVariant& walk);
FilterStatus EndFigure(ShapeObject& object, const WalkVariant& walk);
FilterStatus PaintOpenFigure(const ShapeObject& object);

// A Clip object: the drawing after it is clipped to its box, which
// replaces the clip before it; nothing inside a path. CloseClip ends the
// clip in force at the end of the drawing.
FilterStatus WriteEpsClip(ShapeObject& object, const WalkVariant& walk);
FilterStatus CloseClip();
// Saves the graphics state and clips to the frame (model units), so that
// nothing is drawn outside the bounding box; "gr" at the end undoes it.
FilterStatus ClipToFrame(const Box16& frame);

// Which arc walk an arc kind takes for the drawing's orientation: true for
// the clockwise one (ArcToPolyline).
bool WalksClockwise(uint8_t kind, int16_t orientation);

extern const std::array<shapes2::KindEntry, KIND_COUNT> kEpsKindTable;
extern const WalkVariant kEpsWalk;

}  // namespace kvr::eps_export
