// KVRIPIF: the PIF import filter's exports.
#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/library.h"
#include "kvr/pif_import/pif_loader.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

namespace {

constexpr kvr::ConversionStages<kvr::DrawModel> kStages = {kvr::pif::LoadPifModel, kvr::WriteMetafile,
                                                           kvr::FreeDrawModel, false};

}  // namespace

// The whole conversion: the load in the first half of the progress range,
// the metafile writer in the second.
KVR_EXPORT FilterStatus KVRLOADPIF(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::RunConversion(kStages, input, output, options); });
}

KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return KVRLOADPIF(input, output, options);
}

// Recognition makes no test: the host picks this filter by its extension.
KVR_EXPORT int16_t KVRISMYFILE(KvrBlock256 /*block*/, const char* /*name*/) { return 0; }
