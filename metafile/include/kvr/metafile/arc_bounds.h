// The box an arc, a chord or a pie covers: what of its ellipse it draws.
#pragma once

#include "kvr/metafile/record_fields.h"

namespace kvr {

// The part of the ellipse in ellipse (a box, either side order) swept
// counter-clockwise, as seen with y growing downward, from the ray through
// start to the ray through end; a pie's box also holds the centre. Start and
// end on one ray sweep the whole ellipse, as GDI draws it. The box is
// ordered and lies within the ellipse's box.
Box16 ArcBounds(const Box16& ellipse, Point16 start, Point16 end, bool withCentre);

}  // namespace kvr
