// The entries KVROHGL exports to its host.
#include "kvr/frame/library.h"
#include "kvr/hpgl_export/hpgl_writer.h"

KVR_DEFINE_LIBRARY_ENTRIES()

// Reads a Windows metafile and writes it as an HP-GL plot file.
KVR_EXPORT FilterStatus KVRSAVEHPGL(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::hpgl_export::SaveHpgl(input, output, options); });
}

KVR_EXPORT FilterStatus KVREXPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return KVRSAVEHPGL(input, output, options);
}
