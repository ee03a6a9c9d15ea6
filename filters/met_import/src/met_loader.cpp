#include "kvr/met_import/met_loader.h"

#include <memory>

#include "kvr/drawmodel/records.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/images.h"

namespace kvr {

MetLoaderState gMetLoader;
ProgressStep gMetProgress;

namespace {

constexpr uint16_t kIntroducerSize = 8;  // length, class, code, flags, sequence number

// Runs however the load ends, an allocation failure included: the objects
// of a load that did not finish are released (a finished load has handed
// them to its page), and so are the field buffer and the input.
struct LoadCleanup {
    ~LoadCleanup() {
        ReleaseGocaDrawing();
        gMetLoader.fieldBuffer = {};
        if (gInputStream) CloseFilterFiles();
    }
};

}  // namespace

// Reads the next field into the buffer: a length below the introducer or
// beyond the bytes left is a broken file; a field that cannot be read whole
// is a failed read.
FilterStatus ReadMetField(PagedFile* stream) {
    MetLoaderState& s = gMetLoader;
    uint8_t lengthBytes[2];
    if (ReadHuge(lengthBytes, 1, 2, stream) != 2) return STATUS_READ;
    uint16_t length = GetBE16(lengthBytes);
    if (length < kIntroducerSize || length > s.bytesLeft) return STATUS_BAD_FORMAT;
    s.bytesLeft -= length;
    s.fieldLength = static_cast<uint16_t>(length - 2);
    if (s.fieldBuffer.size() < s.fieldLength + 1u) s.fieldBuffer.resize(s.fieldLength + 1u);
    if (ReadHuge(s.fieldBuffer.data(), 1, s.fieldLength, stream) != s.fieldLength) return STATUS_READ;
    s.payload = s.fieldBuffer.data() + (kIntroducerSize - 2);
    return STATUS_OK;
}

FilterStatus ReadMetStructuredFields(PagedFile* stream) {
    MetLoaderState& s = gMetLoader;
    gMetProgress.lastReported = 0;
    if (FilterStatus status = MeasureInput(stream, s.inputLength)) return status;
    s.bytesLeft = s.inputLength;
    while (s.bytesLeft != 0) {
        if (FilterStatus status = ReadMetField(stream)) return status;
        const uint8_t* field = s.fieldBuffer.data();
        uint16_t code = GetBE16(field + 1);
        int row = FindHandlerEntry(code, gStructuredFieldTable);
        if (row < 0) return STATUS_BAD_FORMAT;
        gGoca.cursor.Reset(s.payload, field + s.fieldLength);
        if (FilterStatus status = gStructuredFieldTable[row].handler()) return status;
        if (FilterStatus status = ReportProgress(gMetProgress, s.options, s.inputLength - s.bytesLeft, s.inputLength))
            return status;
    }
    return STATUS_OK;
}

FilterStatus RunMetLoader(PagedFile* stream) {
    FilterOptions* options = gMetLoader.options;
    gMetLoader = MetLoaderState{};
    gMetLoader.options = options;
    ResetGocaState();
    gGocaVariant = &gStandardGocaVariant;
    gCharsetOverride = 0;
    ResetCurrentDib();
    return ReadMetStructuredFields(stream);
}

FilterStatus LoadMetafile(const char* input, DrawModel** modelOut, FilterOptions* options) {
    *modelOut = nullptr;
    gOptions = options;
    gMetLoader.options = options;
    ParseFilterSwitches(options);
    if (FilterStatus status = OpenFilterInput(input)) return status;
    LoadCleanup cleanup;

    auto model = std::make_unique<DrawModel>();
    model->pageCount = 1;
    model->pages.resize(1);
    FilterStatus status = RunMetLoader(gInputStream);
    if (status == STATUS_OK) MoveDrawingToPage(model->pages[0]);
    *modelOut = model.release();
    return status;
}

}  // namespace kvr
