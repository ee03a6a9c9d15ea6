#include "hpgl_loader.h"

#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/writer2/writer.h"
#include "parser.h"
#include "plotter_state.h"
#include "recognition.h"

namespace kvr::hpgl {

namespace {

// Closes the streams and releases the drawing on every way out, an
// allocation failure included.
struct ConversionCleanup {
    FilterStatus* status;
    ~ConversionCleanup() {
        if (CloseFilterFiles() != 0 && *status == STATUS_OK) *status = STATUS_WRITE;
        shapes2::FreeModelObjects(gPlotter.objects.first);
        gPlotter.objects.current = nullptr;
        gPlotter.polygonBuffer.clear();
    }
};

FilterStatus Convert(FilterOptions* options) {
    if (!SniffHpgl(gInputStream)) return STATUS_BAD_FORMAT;
    if (SeekPaged(gInputStream, 0, 0) != 0) return STATUS_SEEK_INPUT;
    ResetPlotterState();
    const uint16_t savedEnd = SplitProgressRange(options);
    if (FilterStatus status = ParseHpgl(gInputStream)) return status;
    EnterSaveRange(options, savedEnd);
    writer2::gExtents = gPlotter.p1p2Box;
    return writer2::RunMetafileWriter(gOutputStream, gPlotter.objects.first.get());
}

}  // namespace

FilterStatus LoadHpgl(const char* input, const char* output, FilterOptions* options) {
    gOptions = options;
    if (options) options->flags = OPT_PLACEABLE_HEADER;
    ParseFilterSwitches(options);
    FilterStatus status = OpenFilterFiles(input, output);
    if (status != STATUS_OK) return status;
    {
        ConversionCleanup cleanup{&status};
        status = Convert(options);
    }
    if (status == STATUS_OK) ReportProgressEnd(options);
    return status;
}

}  // namespace kvr::hpgl
