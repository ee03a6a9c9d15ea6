// Rotation and transforms of the integer shape model.
//
// Before a writer emits a shape it carries the shape's coordinates, in
// place, through the object's own rotation, scale and origin, those of every
// open path and composite (group_stacks.h; all path levels, innermost first,
// then all composite levels), and the mirror into the target orientation.
// Every coordinate is a signed 16-bit integer; each product is truncated
// toward zero at once. Rotations are tenths of a degree; only positive ones
// are applied by the transforms, while HasOffAxisRotation tells a writer
// that a shape must be converted into points first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kvr/drawmodel/groups.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

// ---- Transform state: set for one write by the reader, the filter entry and
// the using writer.

extern bool gApplyScale;            // apply the scale and origin steps; cleared by the reader's reset
extern int16_t gPageOrientation;    // 0..3, the source drawing's window (set by the reader)
extern int16_t gTargetOrientation;  // 0..3 to mirror into, -1 for none (set by the filter entry)
extern MirrorBox gMirrorBox;        // the drawing's frame, normalised

// What the writers of this model do differently with the same geometry. The
// second-version rules stand until a writer selects its own for its run.
struct GeometryRules {
    RotationRule rotation = kNodeRotation;  // every rotation routine below
    // TransformPoint: false, only the object's own rotation turns the point;
    // true, so does the rotation of every open level.
    bool levelsTurnPoints = false;
    // AppendPathPoints: the most points a closed path collects; more give 64.
    size_t pathPointLimit = SIZE_MAX;
};
extern GeometryRules gGeometryRules;

// ---- Rotation routines: the source's rotation, about the source's centre
// for points, rectangles and point lists, about the target's for lines and
// arcs.

void RotatePointByObject(Point16& point, const ShapeObject& source);
void RotateLineByObject(ShapeObject& target, const ShapeObject& source);
// Only rotations that are multiples of 900: the start and end points turn;
// arcRect, taken relative to the centre, becomes the bounding box of its
// turned corners, each coordinate the sum of two separately truncated
// products.
void RotateArcByObject(ShapeObject& target, const ShapeObject& source);
// Only rotations that are multiples of 900: the box becomes the bounding
// box of its turned corners.
void RotateBoxByObject(Box16& box, const ShapeObject& source);
void RotatePointListByObject(std::span<Point16> points, const ShapeObject& source);

// True when the object's rotation, or that of the object of any open path
// or composite level, is not a multiple of 900.
bool HasOffAxisRotation(const ShapeObject& object);

// Adds a member's points to the rings collected in gClosedPathObject, after
// those it holds already. 0; 350 when no closed path is open; 64, with the
// path unchanged, past gGeometryRules.pathPointLimit.
FilterStatus AppendPathPoints(std::vector<Point16> block);

// ---- The transform family

// A text reference point: rotated at the object level only, then scaled,
// moved and mirrored like the others. The object is not changed.
void TransformPoint(Point16& point, const ShapeObject& object);
void TransformLinePoints(ShapeObject& line);
// Start, end and arcRect; the mirror exchanges arcRect's mirrored sides.
void TransformArcObject(ShapeObject& arc);
// The mirror exchanges the box's mirrored sides.
void TransformBox(Box16& box, const ShapeObject& object);
void TransformPointList(std::span<Point16> points, const ShapeObject& object);

}  // namespace kvr::shapes2
