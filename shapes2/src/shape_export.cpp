// The conversion of the shape-list exports.
#include "kvr/shapes2/shape_export.h"

#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"

namespace kvr::shapes2 {

namespace {

FilterStatus WriteToOutput(const ShapeExportStages& stages, const char* output, ShapeObject* first,
                           const FilterOptions* options) {
    if (FilterStatus status = OpenFilterOutput(output))
        return status == STATUS_NO_OUTPUT ? STATUS_CREATE_OUTPUT : status;
    FilterStatus status = stages.write(gOutputStream, first, output, options);
    // Pages still held are written back at the close: a loss there is a failed write too.
    if (CloseFilterOutput() != 0 && status == STATUS_OK) status = STATUS_WRITE;
    return status;
}

}  // namespace

bool IsUsableName(const char* name) {
    return name && (name[0] != 0 || name[1] == NAME_FORM_MEMORY || name[1] == NAME_FORM_HANDLE);
}

FilterStatus RunShapeExport(const ShapeExportStages& stages, const char* input, const char* output,
                            FilterOptions* options) {
    if (!IsUsableName(input)) return STATUS_OPEN_INPUT;
    if (!IsUsableName(output)) return STATUS_CREATE_OUTPUT;
    gOptions = options;
    ParseFilterSwitches(options);
    const uint16_t savedEnd = SplitProgressRange(options);
    std::unique_ptr<ShapeObject> first;
    FilterStatus status = stages.read(input, first, options);
    if (status == STATUS_OK) {
        EnterSaveRange(options, savedEnd);
        gOptions = options;
        status = WriteToOutput(stages, output, first.get(), options);
    }
    FreeModelObjects(first);
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

}  // namespace kvr::shapes2
