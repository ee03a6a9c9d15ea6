// Labels of the third-version writer (kind 5): every label writes its own
// SetTextColor, SetTextAlign and font records, with no cache consulted; the
// font from the label's height, width, rotation (escapement and orientation)
// and style bits, clip precision 16, quality 1, its face mapped with this
// writer's table without TrueType; the host's font callback sees the face
// before the font is created; then one TextOut. An unrotated label's point
// goes through the open levels' scales and origins.
#pragma once

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::writer3 {

// Nothing for an empty text. The text is used up.
FilterStatus WriteLabel(shapes2::ShapeObject& object, const shapes2::WalkVariant& walk);

}  // namespace kvr::writer3
