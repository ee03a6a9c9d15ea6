// The PICT import's build of the second-version metafile writer: the
// writer of writer2/ with this filter's differences as its variant.
//
// - The placeable header is written unless the options refuse it, at 72
//   units per inch (a PICT point), or the resolution of an extended
//   version 2 header, unless the options give the units; the prolog's
//   box is the frame's size from (0, 0), the finishing box the walk's
//   extents.
// - Labels have a writer of their own (below); Text objects are not written.
// - A Clip replaces the clipping of the one before it: RestoreDC, SaveDC,
//   IntersectClipRect. From the first Clip on only Clips widen the extents.
// - Only drawing kinds (below 30) and Clips widen the extents; a bitmap's
//   box counts its last row and column.
// - The text and background colours of labels and pattern brushes are
//   palette-relative.
#pragma once

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/writer2/writer.h"
#include "kvrfilter.h"

namespace kvr::pict_import {

extern const writer2::WriterVariant kPictWriterVariant;

// Kind 5 as the PICT import writes it: a font of the label's own width and
// height (a character height), a box sized by the text and its capitals,
// and the text point as it stands, whatever the rotation.
FilterStatus WritePictLabel(shapes2::ShapeObject& object, const shapes2::WalkVariant& walk);
// Kind 52.
FilterStatus WritePictClip(shapes2::ShapeObject& object, const shapes2::WalkVariant& walk);
// The walk's after-object hook.
FilterStatus WidenPictExtents(const shapes2::ShapeObject& object, shapes2::ExtentsPlace place);

}  // namespace kvr::pict_import
