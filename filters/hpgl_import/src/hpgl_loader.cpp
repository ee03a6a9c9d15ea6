#include "kvr/hpgl_import/hpgl_loader.h"

#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/hpgl_import/parser.h"
#include "kvr/hpgl_import/plotter_state.h"
#include "kvr/hpgl_import/recognition.h"
#include "kvr/writer2/frame.h"
#include "kvr/writer2/writer.h"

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

// HP-GL's plotter unit is 0.025 mm.
constexpr uint16_t kPlotterUnitsPerInch = 1016;

// The writer as this import runs it: the plain writer, its placeable header
// stating the plot's own units (plotter units, halved as often as the
// scaling box was), unless the host asks for other units.
writer2::FramePolicy gPlotFrame = writer2::kSecondVersionFrame;
const writer2::WriterVariant kPlotWriter{.walk = writer2::kWriterVariant.walk,
                                         .frame = &gPlotFrame,
                                         .emitters = writer2::kWriterVariant.emitters,
                                         .startRun = writer2::kWriterVariant.startRun};

FilterStatus Convert(FilterOptions* options) {
    if (!SniffHpgl(gInputStream)) return STATUS_BAD_FORMAT;
    if (SeekPaged(gInputStream, 0, 0) != 0) return STATUS_SEEK_INPUT;
    ResetPlotterState();
    const uint16_t savedEnd = SplitProgressRange(options);
    if (FilterStatus status = ParseHpgl(gInputStream)) return status;
    // A file that draws nothing is not taken for a plot: prose that happens
    // to hold a command or two is refused.
    if (!gPlotter.objects.first) return STATUS_BAD_FORMAT;
    EnterSaveRange(options, savedEnd);
    writer2::gExtents = gPlotter.p1p2Box;
    gPlotFrame.defaultUnitsPerInch = static_cast<uint16_t>(kPlotterUnitsPerInch >> gPlotter.unitHalvings);
    return writer2::RunMetafileWriter(gOutputStream, gPlotter.objects.first.get(), kPlotWriter);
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
