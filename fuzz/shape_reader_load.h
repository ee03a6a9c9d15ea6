// The load of the targets over the second-version metafile reader under an
// export's policy, until that export's entry carries it: the input read into
// a shape list, then released.
#pragma once

#include <memory>

#include "kvr/shapes2/metafile_reader.h"

namespace kvr::fuzz {

template <const shapes2::ReaderPolicy& policy>
FilterStatus LoadShapesAndFree(const char* input, const char*, FilterOptions* options) {
    std::unique_ptr<shapes2::ShapeObject> first;
    FilterStatus status = shapes2::LoadShapeList(input, first, options, policy);
    shapes2::FreeModelObjects(first);
    return status;
}

}  // namespace kvr::fuzz
