// The entries KVROWPV exports to its host.
#include "kvr/frame/library.h"
#include "kvr/wpg_export/wpg_save.h"

KVR_DEFINE_LIBRARY_ENTRIES()

// Reads a Windows metafile and writes it as a WordPerfect graphics file.
KVR_EXPORT FilterStatus KVRSAVEWPV(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::wpg_export::SaveWpv(input, output, options); });
}

KVR_EXPORT FilterStatus KVREXPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return KVRSAVEWPV(input, output, options);
}
