// The conversion of the HP-GL export: the reader under its policy and the
// plot file, through the shape lists' export driver.
#include "kvr/hpgl_export/hpgl_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"

namespace kvr::hpgl_export {

namespace {

FilterStatus WriteHpglOutput(PagedFile* output, ShapeObject* first, const char*, FilterOptions* options) {
    const FrameBox& frame = shapes2::gFrame;
    return WriteHpglFile(output, first, HpglFrame{frame.x0, frame.y0, frame.x1, frame.y1}, options);
}

constexpr shapes2::ShapeExport kHpglExport{&shapes2::kHpglReaderPolicy, STATUS_NO_OUTPUT, WriteHpglOutput};

}  // namespace

FilterStatus SaveHpgl(const char* input, const char* output, FilterOptions* options) {
    return shapes2::RunShapeExport(kHpglExport, input, output, options);
}

}  // namespace kvr::hpgl_export
