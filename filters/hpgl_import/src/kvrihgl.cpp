// KVRIHGL: the HP-GL import filter's exports.
#include "kvr/frame/library.h"
#include "kvr/hpgl_import/hpgl_loader.h"
#include "kvr/hpgl_import/recognition.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRLOADHPGL(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::hpgl::LoadHpgl(input, output, options); });
}

// The memory library's registration around a conversion has no work to do
// on this platform: the conversion is the load entry's.
KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return KVRLOADHPGL(input, output, options); });
}

KVR_EXPORT int16_t KVRISMYFILE(const char* name) {
    int16_t result = 0;
    kvr::GuardExport([&] {
        result = kvr::hpgl::IsHpglFile(name);
        return STATUS_OK;
    });
    return result;
}
