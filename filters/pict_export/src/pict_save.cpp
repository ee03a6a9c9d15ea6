// The conversion of the PICT export: the second-version reader and the
// picture, through the shape lists' export driver.
#include <algorithm>

#include "kvr/pict_export/pict_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

namespace {

// The frame and units per inch the reader left.
PictSource SourceFromReader() {
    const FrameBox& f = shapes2::gFrame;
    PictSource source;
    source.frame = {std::min(f.x0, f.x1), std::min(f.y0, f.y1), std::max(f.x0, f.x1), std::max(f.y0, f.y1)};
    source.unitsPerInch = shapes2::gUnitsPerInch;
    return source;
}

FilterStatus WritePictOutput(PagedFile* output, shapes2::ShapeObject* first, const char*, FilterOptions* options) {
    return WritePictFile(output, first, SourceFromReader(), options);
}

constexpr shapes2::ShapeExport kPictExport{&shapes2::kSecondVersionPolicy, STATUS_CREATE_OUTPUT, WritePictOutput};

}  // namespace

FilterStatus SavePict(const char* input, const char* output, FilterOptions* options) {
    return shapes2::RunShapeExport(kPictExport, input, output, options);
}

}  // namespace kvr::pict_export
