// The entries KVROEPS exports to its host.
#include "kvr/eps_export/eps_writer.h"
#include "kvr/frame/library.h"

KVR_DEFINE_LIBRARY_ENTRIES()

// Reads a Windows metafile and writes it as an Encapsulated PostScript file.
KVR_EXPORT FilterStatus KVRSAVEEPS(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::eps_export::SaveEps(input, output, options); });
}

KVR_EXPORT FilterStatus KVREXPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return KVRSAVEEPS(input, output, options);
}
