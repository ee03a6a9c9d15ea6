// The second-version metafile reader under the OS/2 metafile export's
// policy, into the float drawing model, until that export's entry carries
// it: a load, then the model's release.
#include "harness.h"
#include "kvr/shapes2/draw_model_reader.h"

namespace {

FilterStatus LoadAndFree(const char* input, const char*, FilterOptions* options) {
    std::unique_ptr<kvr::DrawModel> model;
    return kvr::shapes2::LoadMetafileIntoDrawModel(input, model, options);
}

}  // namespace

KVR_FUZZ_READER(LoadAndFree, ".wmf")
