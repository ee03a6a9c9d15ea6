// The conversion of the PICT export: reader, writer and the files between.
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/pict_export/pict_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

namespace {

// A name is a path, or a descriptor (first byte 0) of a memory file or an
// open file.
bool UsableName(const char* name) {
    return name && (name[0] != 0 || name[1] == NAME_FORM_MEMORY || name[1] == NAME_FORM_HANDLE);
}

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

FilterStatus WriteToOutput(const char* output, shapes2::ShapeObject* first, FilterOptions* options) {
    if (FilterStatus status = OpenFilterOutput(output))
        return status == STATUS_NO_OUTPUT ? STATUS_CREATE_OUTPUT : status;
    FilterStatus status = WritePictFile(gOutputStream, first, SourceFromReader(), options);
    // Pages still held are written back at the close: a loss there is a failed write too.
    if (CloseFilterOutput() != 0 && status == STATUS_OK) status = STATUS_WRITE;
    return status;
}

}  // namespace

FilterStatus SavePict(const char* input, const char* output, FilterOptions* options) {
    if (!UsableName(input)) return STATUS_OPEN_INPUT;
    if (!UsableName(output)) return STATUS_CREATE_OUTPUT;
    gOptions = options;
    ParseFilterSwitches(options);
    const uint16_t savedEnd = SplitProgressRange(options);
    std::unique_ptr<shapes2::ShapeObject> first;
    FilterStatus status = shapes2::LoadShapeList(input, first, options);
    if (status == STATUS_OK) {
        EnterSaveRange(options, savedEnd);
        status = WriteToOutput(output, first.get(), options);
    }
    shapes2::FreeModelObjects(first);
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

}  // namespace kvr::pict_export
