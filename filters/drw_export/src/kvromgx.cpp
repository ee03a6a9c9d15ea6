// The entries KVROMGX exports to its host.
#include "kvr/drw_export/mgx_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/frame/library.h"

KVR_DEFINE_LIBRARY_ENTRIES()

// Reads a Windows metafile and writes it as a Micrografx drawing.
KVR_EXPORT FilterStatus KVREXPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return kvr::RunExportFilter(input, output, options, kvr::mgx::SaveMgx);
}

// The load stage: the metafile into a new export model.
KVR_EXPORT FilterStatus KVRLOADWMF(const char* input, kvr::ExportModel** model, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::LoadWmf(input, model, options); });
}

// The save stage: writes the model and releases it on every path.
KVR_EXPORT FilterStatus KVRSAVEMGX(const char* output, kvr::ExportModel* model, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::mgx::SaveMgx(output, model, options); });
}
