// The conversion of the PICT export: the second-version reader and the
// PICT writer as the stages of the shape-list exports' conversion.
#include "kvr/pict_export/pict_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/shape_export.h"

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

FilterStatus WritePictOutput(PagedFile* output, ShapeObject* first, const char*, const FilterOptions* options) {
    return WritePictFile(output, first, SourceFromReader(), options);
}

// The second-version reader with its own policy.
FilterStatus ReadPictInput(const char* input, std::unique_ptr<ShapeObject>& first, FilterOptions* options) {
    return shapes2::LoadShapeList(input, first, options);
}

}  // namespace

FilterStatus SavePict(const char* input, const char* output, FilterOptions* options) {
    static constexpr shapes2::ShapeExportStages kStages{ReadPictInput, WritePictOutput};
    return shapes2::RunShapeExport(kStages, input, output, options);
}

}  // namespace kvr::pict_export
