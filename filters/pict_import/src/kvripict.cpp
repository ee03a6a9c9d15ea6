// KVRIPICT: the PICT import filter's exports.
#include "kvr/frame/library.h"
#include "kvr/pict_import/pict_loader.h"
#include "kvr/pict_import/recognition.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRLOADPICT(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::pict_import::LoadPict(input, output, options); });
}

KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return KVRLOADPICT(input, output, options);
}

KVR_EXPORT int16_t KVRISMYFILE(const char* name) {
    // Set only once the probe has returned, so a probe that does not finish answers 0, the same as
    // a file that is not recognised; the status of the guard is not passed on.
    int16_t result = 0;
    kvr::GuardExport([&] {
        result = kvr::pict_import::IsPictFileNamed(name);
        return STATUS_OK;
    });
    return result;
}
