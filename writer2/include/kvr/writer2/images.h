// Bitmaps (kinds 22 and 26) and comments (kind 51) of the second-version
// writer. Both release what the object held once written.
#pragma once

#include <cstdint>

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

// One StretchDIBits between SaveDC and RestoreDC, with a palette in slot 6
// unless the bitmap has 24 bits (the header then declares 7 objects). The
// bits come from the object's block or its temporary file, which is removed
// whatever happens: 18 when it cannot be opened, 300 for a bitmap that
// cannot be, 64 without a transfer buffer.
FilterStatus WriteBitmapObject(shapes2::ShapeObject& object, const shapes2::WalkVariant& walk);

// Without options, or with OPT_KEEP_COMMENTS: to the host's comment callback
// when it has one, else a metafile comment. Other options drop it.
FilterStatus WriteComment(shapes2::ShapeObject& object, const shapes2::WalkVariant& walk);

}  // namespace kvr::writer2
