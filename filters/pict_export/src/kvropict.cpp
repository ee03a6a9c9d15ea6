// The entries KVROPICT exports to its host.
#include "kvr/frame/library.h"
#include "kvr/pict_export/pict_writer.h"

KVR_DEFINE_LIBRARY_ENTRIES()

// Reads a Windows metafile and writes it as a Macintosh PICT file.
KVR_EXPORT FilterStatus KVRSAVEPICT(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::pict_export::SavePict(input, output, options); });
}

KVR_EXPORT FilterStatus KVREXPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return KVRSAVEPICT(input, output, options);
}
