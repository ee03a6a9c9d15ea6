// KVRIDRW: the Micrografx drawing import filter's exports.
#include "kvr/drw_import/drw_loader.h"
#include "kvr/frame/library.h"
#include "kvrfilter.h"

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRLOADDRW(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::drw_import::LoadDrw(input, output, options); });
}

KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    // Goes through KVRLOADDRW, so both exports run the same conversion.
    return kvr::GuardExport([&] { return KVRLOADDRW(input, output, options); });
}

KVR_EXPORT int16_t KVRISMYFILE(const char* name) {
    // Stays 0 if the call ends before the assignment, which reads as not recognised.
    int16_t result = 0;
    kvr::GuardExport([&] {
        result = kvr::drw_import::IsDrwFileName(name);
        // The guarded call has to return a status, so the answer leaves through result.
        return STATUS_OK;
    });
    return result;
}
