// The conversion of the EPS export: its reader and writer as the stages of
// the shape-list exports' conversion.
#include "kvr/eps_export/dos_eps.h"
#include "kvr/eps_export/eps_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"

namespace kvr::eps_export {

FilterStatus ReadEpsInput(const char* input, std::unique_ptr<ShapeObject>& first, FilterOptions* options) {
    if (!PreviewRequested(options)) return shapes2::LoadShapeList(input, first, options);
    // With a preview, auxPath names the TIFF file: the reader's temporary
    // bitmap files go to the system's temporary folder instead.
    FilterOptions readerOptions = *options;
    readerOptions.auxPath[0] = 0;
    return shapes2::LoadShapeList(input, first, &readerOptions);
}

FilterStatus SaveEps(const char* input, const char* output, FilterOptions* options) {
    static constexpr shapes2::ShapeExportStages kStages{ReadEpsInput, WriteEpsFile};
    return shapes2::RunShapeExport(kStages, input, output, options);
}

}  // namespace kvr::eps_export
