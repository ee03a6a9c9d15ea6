// The conversion of the shape-list exports.
#include "kvr/shapes2/shape_export.h"

#include <memory>

#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/shapes2/metafile_reader.h"

namespace kvr::shapes2 {

namespace {

// Takes one export from input file to output file: RunShapeExport checks both names, loads the
// input into a list of ShapeObjects and, if that succeeds, opens the output and passes the list to
// the export's write callback. The progress range is split before the load and switched before the
// save. The first failure decides the returned status.
FilterStatus WriteToOutput(const ShapeExport& shapeExport, const char* output, ShapeObject* first,
                           FilterOptions* options) {
    if (FilterStatus status = OpenFilterOutput(output)) {
        return status == STATUS_NO_OUTPUT ? shapeExport.unusableOutputStatus : status;
    }
    FilterStatus status = shapeExport.write(gOutputStream, first, output, options);
    // Pages still held are written back at the close: a loss there is a failed write too.
    if (CloseFilterOutput() != 0 && status == STATUS_OK) status = STATUS_WRITE;
    return status;
}

}  // namespace

bool IsUsableName(const char* name) {
    // A name with a zero first byte needs a form marker in its second, so such a buffer must hold
    // at least two bytes.
    return name && (name[0] != 0 || name[1] == NAME_FORM_MEMORY || name[1] == NAME_FORM_HANDLE);
}

FilterStatus RunShapeExport(const ShapeExport& shapeExport, const char* input, const char* output,
                            FilterOptions* options) {
    if (!IsUsableName(input)) return STATUS_OPEN_INPUT;
    if (!IsUsableName(output)) return shapeExport.unusableOutputStatus;
    gOptions = options;
    ParseFilterSwitches(options);
    const uint16_t savedEnd = SplitProgressRange(options);
    if (shapeExport.prepare) shapeExport.prepare();
    std::unique_ptr<ShapeObject> first;
    FilterStatus status = LoadShapeList(input, first, options, *shapeExport.policy);
    if (status == STATUS_OK) {
        EnterSaveRange(options, savedEnd);
        gOptions = options;
        status = WriteToOutput(shapeExport, output, first.get(), options);
    }
    // A failed load can leave a partial list here, so the release does not depend on status.
    FreeModelObjects(first);
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

}  // namespace kvr::shapes2
