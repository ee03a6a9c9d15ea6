// KVRIMET: the OS/2 metafile import filter's exports.
#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/library.h"
#include "kvr/met_import/met_loader.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRLOADMET(const char* input, kvr::DrawModel** model, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::LoadMetafile(input, model, options); });
}

namespace {

FilterStatus SaveMetafile(const char* output, kvr::DrawModel* model, FilterOptions* options) {
    return kvr::WriteMetafile(output, model, options);
}

constexpr kvr::ConversionStages<kvr::DrawModel> kStages = {KVRLOADMET, SaveMetafile, kvr::FreeDrawModel, false};

}  // namespace

KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::RunConversion(kStages, input, output, options); });
}

// Recognition makes no test: the host picks this filter by its extension.
KVR_EXPORT int16_t KVRISMYFILE(KvrBlock512 /*block*/, const char* /*name*/) { return 0; }
