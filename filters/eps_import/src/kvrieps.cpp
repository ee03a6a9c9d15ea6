// KVRIEPS: the EPS import filter's exports.
#include "kvr/eps_import/eps_loader.h"
#include "kvr/eps_import/recognition.h"
#include "kvr/frame/library.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRLOADEPS(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::eps::LoadEps(input, output, options); });
}

// The memory library's registration around a conversion has no work to do
// on this platform: the conversion is the load entry's.
KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return KVRLOADEPS(input, output, options); });
}

KVR_EXPORT int16_t KVRISMYFILE(const char* name) {
    int16_t result = 0;
    kvr::GuardExport([&] {
        result = kvr::eps::IsEpsFile(name);
        return STATUS_OK;
    });
    return result;
}
