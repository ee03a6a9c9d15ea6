#include "kvr/pict_import/pict_loader.h"

#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pict_import/metafile_variant.h"
#include "kvr/pict_import/opcode_table.h"
#include "kvr/pict_import/pict_reader.h"
#include "kvr/pict_import/recognition.h"

namespace kvr::pict_import {

namespace {

// A path, or a descriptor (first byte 0) of a memory file or an open file.
bool UsableName(const char* name) {
    return name && (name[0] != 0 || name[1] == NAME_FORM_MEMORY || name[1] == NAME_FORM_HANDLE);
}

// Closes the streams and releases the picture's objects on every way out,
// an allocation failure included.
struct ConversionCleanup {
    FilterStatus* status;
    ~ConversionCleanup() {
        if (CloseFilterFiles() != 0 && *status == STATUS_OK) *status = STATUS_WRITE;
        shapes2::FreeModelObjects(gPict.objects.first);
        gPict.objects.current = nullptr;
    }
};

// The metafile's extents hold the frame's last row and column; a frame
// they cannot hold in 16 bits is refused.
FilterStatus FrameExtents(Box16& extents) {
    const Box16& f = gPict.picFrame;
    const int32_t right = int32_t{f.x1} + 1, bottom = int32_t{f.y1} + 1;
    if (right > INT16_MAX || bottom > INT16_MAX || std::abs(right - f.x0) > INT16_MAX ||
        std::abs(bottom - f.y0) > INT16_MAX)
        return STATUS_BAD_FORMAT;
    extents = {f.x0, f.y0, static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
    return STATUS_OK;
}

FilterStatus Convert(const char* input, const char* output, FilterOptions* options) {
    if (FilterStatus status = OpenFilterInput(input)) return status;
    const uint16_t savedEnd = SplitProgressRange(options);
    const bool noMacHeader = options && (options->flags & OPT_NO_MAC_HEADER);
    uint32_t pictureStart = 0;
    if (!FindPicture(gInputStream, noMacHeader, pictureStart)) return STATUS_BAD_FORMAT;
    if (SeekPaged(gInputStream, 0, 0) != 0) return STATUS_SEEK_INPUT;
    writer2::gYUp = false;  // PICT's y axis points down
    if (FilterStatus status = ReadPict(noMacHeader, pictureStart)) return status;
    if (FilterStatus status = FrameExtents(writer2::gExtents)) return status;
    ClosePagedFile(gInputStream);
    gInputStream = nullptr;
    // The output is created only once the picture has been read.
    if (FilterStatus status = OpenFilterOutput(output))
        return status == STATUS_NO_OUTPUT ? STATUS_CREATE_OUTPUT : status;
    EnterSaveRange(options, savedEnd);
    return writer2::RunMetafileWriter(gOutputStream, gPict.objects.first.get(), kPictWriterVariant);
}

}  // namespace

FilterStatus ReadPict(bool noMacHeader, uint32_t pictureStart) {
    ResetPictReaderState();
    if (ReadPictHeader(noMacHeader, pictureStart) != STATUS_OK) return STATUS_READ;
    return ReadPictOpcodes();
}

FilterStatus LoadPict(const char* input, const char* output, FilterOptions* options) {
    if (!UsableName(input)) return STATUS_OPEN_INPUT;
    if (!UsableName(output)) return STATUS_CREATE_OUTPUT;
    gOptions = options;
    ParseFilterSwitches(options, OPT_NO_PLACEABLE_HEADER);
    FilterStatus status = STATUS_OK;
    {
        ConversionCleanup cleanup{&status};
        status = Convert(input, output, options);
    }
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

}  // namespace kvr::pict_import
