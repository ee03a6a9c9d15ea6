// The conversion of the PICT export: the second-version reader and the
// picture, through the shape lists' export driver.
#include "kvr/pict_export/pict_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

namespace {

// What the reader left that fits the drawing into the picture.
PictSource SourceFromReader() {
    using shapes2::gFirstWindow;
    using shapes2::gPlaceable;
    PictSource source;
    source.placeable = gPlaceable.key == PLACEABLE_KEY;
    source.placeableBox = {gPlaceable.left, gPlaceable.top, gPlaceable.right, gPlaceable.bottom};
    source.windowBox = {gFirstWindow.originX, gFirstWindow.originY,
                        static_cast<int16_t>(gFirstWindow.originX + gFirstWindow.extentX),
                        static_cast<int16_t>(gFirstWindow.originY + gFirstWindow.extentY)};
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
