// The conversion of the EPS export: the reader under the EPS export's policy
// and the EPS writer, through the shape lists' export driver.
#include "kvr/eps_export/eps_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"

namespace kvr::eps_export {

namespace {

FilterStatus WriteEpsOutput(PagedFile* output, ShapeObject* first, const char* outputName, FilterOptions* options) {
    return WriteEpsFile(output, first, outputName, options);
}

// Bitmaps are stepped over by this policy (the EPS writer draws none), so the
// reader makes no temporary files and auxPath stays free for the preview.
constexpr shapes2::ShapeExport kEpsExport{&shapes2::kEpsReaderPolicy, STATUS_CREATE_OUTPUT, WriteEpsOutput};

}  // namespace

FilterStatus SaveEps(const char* input, const char* output, FilterOptions* options) {
    return shapes2::RunShapeExport(kEpsExport, input, output, options);
}

}  // namespace kvr::eps_export
