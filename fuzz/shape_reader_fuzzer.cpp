// The second-version metafile reader alone, which no filter entry carries
// yet: each input is loaded into a shape list and the list freed, with its
// temporary bitmap files.
#include "harness.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_object.h"

namespace {

FilterStatus LoadAndFree(const char* input, const char* /*output*/, FilterOptions* options) {
    std::unique_ptr<kvr::shapes2::ShapeObject> first;
    const FilterStatus status = kvr::shapes2::LoadShapeList(input, first, options);
    kvr::shapes2::FreeModelObjects(first);
    return status;
}

}  // namespace

KVR_FUZZ_READER(LoadAndFree, ".wmf")
