// Coordinate mapping, group stack, object transforms and loader
// normalisation.
//
// Objects are stored in local coordinates (origin, scales, rotation); the
// members of a Composite or path are placed relative to their group. While
// the writer walks the model it keeps the open groups on gWriter.groupStack; the
// transforms carry a shape's coordinates through its own transform and those
// of the open groups, divide them by gWriter.coordDivisor and mirror them when a
// target orientation is set. The OS/2 metafile export and the second-version
// shape conversion use the mapping and the transforms too.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"

namespace kvr {

// ---- Coordinate mapping ---------------------------------------------

struct MirrorBox {
    int16_t minX = 0;
    int16_t minY = 0;
    int16_t maxX = 0;
    int16_t maxY = 0;
};

// Orientation 0 to 3 of the edges, or -1 when an edge pair is equal.
int16_t PageOrientationOf(float left, float top, float right, float bottom);
// Whether x (y) runs the other way in orientation `to` than in `from`:
// orientations 0 and 1 run x one way, 2 and 3 the other; 0 and 3 run y one
// way, 1 and 2 the other.
bool OrientationFlipsX(int16_t from, int16_t to);
bool OrientationFlipsY(int16_t from, int16_t to);
// The divisor that brings every edge into -32768..32767.
uint16_t CoordDivisorFor(float left, float top, float right, float bottom);
// Sets gWriter.pageOrientation, gWriter.coordDivisor, gWriter.mirrorBox; resets gWriter.groupDepth and
// gWriter.targetOrientation to -1.
void SetupCoordinateMapping(float left, float top, float right, float bottom);

// ---- Group stack --------------------------------------------------------

struct GroupEntry {
    DrawObject* group = nullptr;  // the Composite or path object of this level
    PointList points;             // collected while this is an open or closed path level
    float xScale = 1.0f;          // the group's scales, 0 replaced by 1.0
    float yScale = 1.0f;
    uint32_t pointCount() const { return static_cast<uint32_t>(points.size()); }
};

// Pushes a level for a group object (gWriter.groupDepth += 1) with an empty collection.
void PushGroupLevel(DrawObject* group);
// The top level; gWriter.groupDepth must be 0 or more.
GroupEntry& TopGroupLevel();

// 1 when the object's rotation and that of the group of every open level are
// multiples of 900 (signed remainder 0), else 0.
int IsAxisAligned(const DrawObject* object);

// ---- Rotation --------------------------------------------------------------------------

// The single-precision sine and cosine of a rotation in tenths of a degree:
// angle = rotation * 0.000555555569 * 3.14159, stored as f32.
struct RotationAngle {
    float sine = 0.0f;
    float cosine = 1.0f;
};
RotationAngle AngleOf(int16_t rotation);
// (x, y) about (cx, cy): x' = cos*dx + sin*dy + cx, y' = cos*dy - sin*dx + cy.
PointF RotatePoint(PointF point, float cx, float cy, const RotationAngle& angle);

void RotatePointByObject(PointF& point, const DrawObject* source);
void RotateLineByObject(DrawObject* target, const DrawObject* source);
void RotateArcByObject(DrawObject* target, const DrawObject* source);
// Only rotations that are multiples of 900; the rectangle becomes the
// bounding box (x1, y1 smallest; x2, y2 largest) of its rotated corners.
void RotateBoxByObject(BoxF& box, const DrawObject* source);
void RotatePointListByObject(PointF* points, size_t count, const DrawObject* source);

// ---- Transforms -------------------------------------------------------------------------
// Object rotation (positive rotations only), object scale and origin, the
// group levels from gWriter.groupDepth down to lowestLevel, the divisor, the mirror.

void TransformTextPoint(PointF& point, const DrawObject* object, int32_t lowestLevel);
void TransformLinePoints(DrawObject* object, int32_t lowestLevel);
void TransformArcObject(DrawObject* object, int32_t lowestLevel);
void TransformBox(BoxF& box, const DrawObject* object, int32_t lowestLevel);
void TransformPointList(PointF* points, size_t count, const DrawObject* object, int32_t lowestLevel);

// ---- Normalisation for loaders ------------------------------------------------------------
// A 0 scale becomes 1.0; the kind data becomes relative to the box's first
// corner (x1, y1); the origin becomes (x1, y1).

void NormalizeLineObject(DrawObject* object);
// Start, end and arcRect; for an Ellipse, Rectangle or Round Rect passed here
// (whose corners are stored where a line keeps its start and end points) the
// corners.
void NormalizeArcObject(DrawObject* object);
void NormalizeBoxObject(DrawObject* object);
void NormalizePointListObject(PointF* points, size_t count, DrawObject* object);

}  // namespace kvr
