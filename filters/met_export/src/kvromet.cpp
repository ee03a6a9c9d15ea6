// The entries KVROMET exports to its host.
#include <memory>

#include "kvr/frame/driver.h"
#include "kvr/frame/library.h"
#include "kvr/met_export/met_writer.h"
#include "kvr/shapes2/draw_model_reader.h"

KVR_DEFINE_LIBRARY_ENTRIES()

namespace {

FilterStatus LoadModel(const char* input, kvr::DrawModel** model, FilterOptions* options) {
    std::unique_ptr<kvr::DrawModel> loaded;
    const FilterStatus status = kvr::shapes2::LoadMetafileIntoDrawModel(input, loaded, options);
    *model = loaded.release();
    return status;
}

constexpr kvr::ConversionStages<kvr::DrawModel> kStages{LoadModel, kvr::met_export::SaveMet, kvr::FreeDrawModel, true};

}  // namespace

// Writes a model as an OS/2 metafile and releases it on every path.
KVR_EXPORT FilterStatus KVRSAVEMET(const char* output, kvr::DrawModel* model, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::met_export::SaveMet(output, model, options); });
}

// Reads a Windows metafile and writes it as an OS/2 metafile.
KVR_EXPORT FilterStatus KVREXPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::RunConversion(kStages, input, output, options); });
}
