// State the handlers of the second-version writer share: the pen, brush and
// font last created in the metafile, the path and composite stacks (shapes2's
// group stacks, which the transforms read) and the collection of a closed
// path's members into one polygon, and the text transforms of scaled groups.
//
// The closed-path collection is the walker's: gInClosedPath is
// shapes2::gClosedPathPending, gCurrentPath is shapes2::gClosedPathObject
// (the walker hands it to WritePathPolygon when the path's members are done).
#pragma once

#include <cstdint>

#include "kvr/drawmodel/records.h"
#include "kvr/frame/logfont.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

extern PenCache gPenCache;
extern BrushCache gBrushCache;
extern LogFont gFontRecord;
// 0: TransformTextPoint and TransformTextBox leave their input as it is (the
// HP-GL loader clears it; nothing here sets it).
extern bool gScaleText;

// The prolog's objects: pen {0, 1, 0, 0}, brush {0, 0, 0}, the default font.
void ResetWriterCaches();

// The brush a fill code gives for a colour; inside a closed path the colour
// is the outermost open Closed_path's. SecondVersionBrush: BrushForFill's
// rules, the shaded codes shading the colour the object gives, and a code
// that no rule takes keeping the cached style and hatch. A writer that shares
// these handlers may select its own rule (gBrushRule) for its run.
using BrushRule = BrushCache (*)(uint32_t color, uint8_t fillCode);
BrushCache SecondVersionBrush(uint32_t color, uint8_t fillCode);
extern BrushRule gBrushRule;

// Bring the pen (slot 0) and brush (slot 1) up to date for an object; a
// record only on change, and always for a pattern brush. Inside a closed
// path the colours are those of the outermost open Closed_path.
FilterStatus SelectObjectPen(const ShapeObject& object);
FilterStatus SelectObjectBrush(uint32_t color, uint8_t fillCode, const ShapeObject& object);
// The pen and then the brush of the object's own fill.
FilterStatus SelectPenAndBrush(const ShapeObject& object);

// The walks' before-object hook: a drawing kind (below 30) first gets
// again the drawing attributes the writer set and a RestoreDC has since
// undone (RewriteWantedAttributes). The kinds from 30 on set state of
// their own or draw nothing.
FilterStatus RewriteDrawingAttributes(const ShapeObject& object);

// The outermost open Closed_path, or null.
const ShapeObject* OutermostClosedPath();
// True while the members of a Closed_path are collected.
bool InClosedPath();

// Kinds 2, 17, 20, 27 and 28: the walker's group levels (object_walk.h).
using shapes2::BeginComposite;
using shapes2::BeginPathObject;

// Group scaling of text (only while gScaleText is set): each path level,
// innermost first, then each composite level scales and moves the point by
// the group's origin, the box by the group's box corner.
void TransformTextPoint(int16_t& x, int16_t& y);
void TransformTextBox(Box16& box);

}  // namespace kvr::writer2
