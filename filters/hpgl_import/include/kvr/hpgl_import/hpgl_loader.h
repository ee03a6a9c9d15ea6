// The HP-GL conversion: recognise, parse the plot into a ShapeObject list,
// write it with the second-version metafile writer, release it.
#pragma once

#include "kvrfilter.h"

namespace kvr::hpgl {

// The whole conversion of KVRLOADHPGL. options may be null (no progress, no
// placeable header); when given, its flags become exactly 1 so that the
// placeable header is written.
FilterStatus LoadHpgl(const char* input, const char* output, FilterOptions* options);

}  // namespace kvr::hpgl
