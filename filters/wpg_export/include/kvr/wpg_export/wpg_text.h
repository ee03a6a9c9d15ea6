// The text emitters of the WPG writer's kind table.
#pragma once

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::wpg_export {

// Line attributes when changed, the text attributes, then the graphics text
// record at the label's transformed reference point.
FilterStatus WriteLabel(shapes2::ShapeObject& label, const shapes2::WalkVariant& walk);
// Each string of each run of the object's text-run block as a Label; 350
// for a block or stream that does not hold together.
FilterStatus WriteText(shapes2::ShapeObject& text, const shapes2::WalkVariant& walk);

}  // namespace kvr::wpg_export
