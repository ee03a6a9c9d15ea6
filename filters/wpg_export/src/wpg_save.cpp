// The conversion of the WPG export: the shared reader under this export's
// policy, then the WPG writer, as the stages of the shape-list exports'
// conversion.
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/wpg_export/wpg_save.h"
#include "kvr/wpg_export/wpg_writer.h"
#include "kvr/writer3/rules.h"

namespace kvr::wpg_export {

namespace {

FilterStatus WriteStage(PagedFile* output, ShapeObject* first, const char*, FilterOptions* options) {
    return WriteWpgFile(output, first, options);
}

// The third-version geometry, and the WPG's y-up target.
void PrepareWpgRead() {
    writer3::SelectThirdVersionGeometry();
    shapes2::gTargetOrientation = 1;
}

constexpr shapes2::ShapeExport kWpgExport{&shapes2::kWpgReaderPolicy, STATUS_CREATE_OUTPUT, WriteStage,
                                          PrepareWpgRead};

}  // namespace

FilterStatus ReadWpgInput(const char* input, std::unique_ptr<ShapeObject>& first, FilterOptions* options) {
    PrepareWpgRead();
    return shapes2::LoadShapeList(input, first, options, *kWpgExport.policy);
}

FilterStatus SaveWpv(const char* input, const char* output, FilterOptions* options) {
    return shapes2::RunShapeExport(kWpgExport, input, output, options);
}

}  // namespace kvr::wpg_export
