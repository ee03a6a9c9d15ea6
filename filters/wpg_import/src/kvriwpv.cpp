// KVRIWPV: the WordPerfect graphics import filter's exports.
#include "kvr/frame/library.h"
#include "kvr/wpg_import/recognition.h"
#include "kvr/wpg_import/wpg_loader.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRLOADWPV(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::wpg::LoadWpv(input, output, options); });
}

// One conversion over the whole progress range.
KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    // The inner call has a guard of its own, so the two guards nest.
    return kvr::GuardExport([&] { return KVRLOADWPV(input, output, options); });
}

KVR_EXPORT int16_t KVRISMYFILE(const char* name) {
    // Declared outside the guarded call because the lambda has to return a status. If the call is
    // cut short before the assignment, the answer stays 0, not recognised.
    int16_t result = 0;
    kvr::GuardExport([&] {
        result = kvr::wpg::IsWpgFileName(name);
        return STATUS_OK;
    });
    return result;
}
