// The conversion of the EPS export: reader, writer and the files between.
#include "kvr/eps_export/dos_eps.h"
#include "kvr/eps_export/eps_writer.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/shapes2/metafile_reader.h"

namespace kvr::eps_export {

namespace {

// A name is a path, or a descriptor (first byte 0) of a memory file or an
// open file.
bool UsableName(const char* name) {
    return name && (name[0] != 0 || name[1] == NAME_FORM_MEMORY || name[1] == NAME_FORM_HANDLE);
}

FilterStatus WriteToOutput(const char* output, ShapeObject* first, const FilterOptions* options) {
    if (FilterStatus status = OpenFilterOutput(output)) return status == STATUS_NO_OUTPUT ? STATUS_CREATE_OUTPUT : status;
    FilterStatus status = WriteEpsFile(gOutputStream, first, output, options);
    // Pages still held are written back at the close: a loss there is a failed write too.
    if (CloseFilterOutput() != 0 && status == STATUS_OK) status = STATUS_WRITE;
    return status;
}

}  // namespace

FilterStatus ReadEpsInput(const char* input, std::unique_ptr<ShapeObject>& first, FilterOptions* options) {
    if (!PreviewRequested(options)) return shapes2::LoadShapeList(input, first, options);
    // With a preview, auxPath names the TIFF file: the reader's temporary
    // bitmap files go to the system's temporary folder instead.
    FilterOptions readerOptions = *options;
    readerOptions.auxPath[0] = 0;
    return shapes2::LoadShapeList(input, first, &readerOptions);
}

FilterStatus SaveEps(const char* input, const char* output, FilterOptions* options) {
    if (!UsableName(input)) return STATUS_OPEN_INPUT;
    if (!UsableName(output)) return STATUS_CREATE_OUTPUT;
    gOptions = options;
    ParseFilterSwitches(options);
    const uint16_t savedEnd = SplitProgressRange(options);
    std::unique_ptr<ShapeObject> first;
    FilterStatus status = ReadEpsInput(input, first, options);
    if (status == STATUS_OK) {
        EnterSaveRange(options, savedEnd);
        gOptions = options;
        status = WriteToOutput(output, first.get(), options);
    }
    shapes2::FreeModelObjects(first);
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

}  // namespace kvr::eps_export
