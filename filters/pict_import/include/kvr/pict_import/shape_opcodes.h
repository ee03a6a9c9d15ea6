// What the text opcodes take from the shape opcodes.
#pragma once

#include "kvr/pict_import/pict_reader.h"

namespace kvr::pict_import {

// PaintSameRect's rule: the last painted rectangle repainted with the
// paint brush, or a new one from lastRect; the rectangle, or null when the
// drawing gate is shut.
ShapeObject* PaintSameRectangle();

}  // namespace kvr::pict_import
