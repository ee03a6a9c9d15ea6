// The frame of the first metafile reader: its record table, the load entry
// and the two-stage export entry.
#include "kvr/exportmodel/wmf_reader.h"

#include <memory>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/default_font.h"
#include "kvr/metafile/frame_bounds.h"
#include "kvr/metafile/object_handlers.h"
#include "kvr/metafile/record_loop.h"
#include "wmf_reader_state.h"

namespace kvr {

namespace {

using wmf::Reader;
using Row = HandlerEntry<Reader>;

// The records this reader handles; the other rows of the shared table read
// over their records, and a function that no row holds fails the load.
constexpr auto gReaderRecordTable = MakeReaderRecordTable<Reader>({
    {META_ARC, wmf::ReadArcRecord},
    {META_CHORD, wmf::ReadChordRecord},
    {META_DELETE_OBJECT, ReadDeleteObjectRecord<Reader>},
    {META_ELLIPSE, wmf::ReadEllipseRecord},
    {META_LINE_TO, wmf::ReadLineToRecord},
    {META_MOVE_TO, ReadMoveToRecord<Reader>},
    {META_PAT_BLT, wmf::ReadPatBltRecord},
    {META_PIE, wmf::ReadPieRecord},
    {META_RECTANGLE, wmf::ReadRectangleRecord},
    {META_RESTORE_DC, wmf::ReadRestoreDcRecord},
    {META_ROUND_RECT, wmf::ReadRoundRectRecord},
    {META_SAVE_DC, wmf::ReadSaveDcRecord},
    {META_SET_BK_COLOR, wmf::ReadSetBkColorRecord},
    {META_SET_BK_MODE, wmf::ReadSetBkModeRecord},
    {META_SET_MAP_MODE, ReadSetMapModeRecord<Reader>},
    {META_SET_POLY_FILL_MODE, wmf::ReadSetPolyFillModeRecord},
    {META_SET_ROP2, wmf::ReadSetRop2Record},
    {META_SET_TEXT_ALIGN, wmf::ReadSetTextAlignRecord},
    {META_SET_TEXT_CHAR_EXTRA, wmf::ReadSetTextCharExtraRecord},
    {META_SET_TEXT_COLOR, wmf::ReadSetTextColorRecord},
    {META_SET_WINDOW_EXT, wmf::ReadSetWindowExtRecord},
    {META_SET_WINDOW_ORG, wmf::ReadSetWindowOrgRecord},
    {META_DIB_BIT_BLT, wmf::ReadDibBitBltRecord},
    {META_CREATE_BRUSH_INDIRECT, ReadCreateBrushIndirectRecord<Reader>},
    {META_DIB_CREATE_PATTERN_BRUSH, ReadCreateDibPatternBrushRecord<Reader>},
    {META_CREATE_FONT_INDIRECT, ReadCreateFontIndirectRecord<Reader>},
    {META_CREATE_PALETTE, ReadCreatePaletteRecord<Reader>},
    {META_CREATE_PATTERN_BRUSH, ReadCreatePatternBrushRecord<Reader>},
    {META_CREATE_PEN_INDIRECT, ReadCreatePenIndirectRecord<Reader>},
    {META_DRAW_TEXT, wmf::ReadDrawTextRecord},
    {META_ESCAPE, wmf::ReadEscapeRecord},
    {META_EXT_TEXT_OUT, wmf::ReadExtTextOutRecord},
    {META_POLYGON, wmf::ReadPolygonRecord},
    {META_POLY_POLYGON, wmf::ReadPolyPolygonRecord},
    {META_POLYLINE, wmf::ReadPolylineRecord},
    {META_SELECT_OBJECT, wmf::ReadSelectObjectRecord},
    {META_SELECT_PALETTE, wmf::ReadSelectPaletteRecord},
    {META_SET_DIBITS_TO_DEVICE, wmf::ReadSetDibitsToDeviceRecord},
    {META_DIB_STRETCH_BLT, wmf::ReadDibStretchBltRecord},
    {META_STRETCH_DIB, wmf::ReadStretchDibitsRecord},
    {META_TEXT_OUT, wmf::ReadTextOutRecord},
});

// Keeps its last report from one conversion to the next.
ProgressStep gLoadProgress;

// ReportRecordProgress takes gLoadProgress as a template argument, so that variable needs static
// storage and cannot become a local of the load.
constexpr RecordLoopPolicy<Reader> kFirstReaderPolicy{
    .table = std::span<const Row>(gReaderRecordTable),
    .unknownFunctionStatus = STATUS_BAD_FORMAT,
    .afterRecord = ReportRecordProgress<Reader, gLoadProgress>,
};

FixedBox FrameOf(const FrameBox& frame) { return FixedBoxFromShorts(Box16{frame.x0, frame.y0, frame.x1, frame.y1}); }

// Closes the input stream when the load ends, however it ends.
struct InputCloser {
    // As a destructor it also runs when an exception leaves the load.
    ~InputCloser() { CloseFilterFiles(); }
};

}  // namespace

// Reads the stream into a new page of the model. Each stage runs only while the status is good,
// but flags, frame and units are filled in on failure as well.
FilterStatus ReadMetafile(PagedFile* stream, ExportModel& model, const FilterOptions* options) {
    ResetCurrentDib();
    // The reader keeps references to the chains, the page and the input, so all three are declared
    // before it and outlive it.
    AttributeChains chains;
    ExportPage& page = NewExportPage(model, chains);
    MetafileStream input(stream);
    Reader reader(input, options, page, chains);

    FilterStatus status = TestMetafileStart(stream);
    if (status == STATUS_OK) status = input.ReadHeaders();
    // Needs the result of ReadHeaders and must come before the records, since text drawn before
    // any font is selected uses this font.
    reader.font = DefaultFont(input.placeable());
    if (status == STATUS_OK) status = ReadMetafileRecords(input, reader, kFirstReaderPolicy);

    // Whatever the status, the model is complete enough to be released.
    model.flags = page.flags = EXPORT_UNITS_1440;
    // Has to follow the record loop, which is what fills in the window mapping and the drawn
    // bounds.
    const FrameBox frame = MetafileFrame(reader.window, input.placeable(), reader.drawn);
    model.frame = page.frame = FrameOf(frame);
    // Takes the frame just computed and the map mode as the records left it.
    model.unitsPerInch = MetafileUnitsPerInch(input.placeable(), frame, reader.window.mapModeUnitsPerInch());
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

// The caller owns the model it gets and must free it even when the status reports a failure. It
// stays null if the input cannot be opened.
FilterStatus LoadWmf(const char* input, ExportModel** model, FilterOptions* options) {
    if (model) *model = nullptr;
    // Only the pointer is stored, so the options must stay alive as long as gOptions is in use.
    gOptions = options;
    return GuardExport([&]() -> FilterStatus {
        FilterStatus status = OpenFilterInput(input);
        if (status != STATUS_OK) return status;
        // Created only after a successful open, so a failed open returns without calling
        // CloseFilterFiles here.
        InputCloser closer;
        // The unique_ptr frees the model if reading throws, before ownership has passed to the
        // caller.
        auto built = std::make_unique<ExportModel>();
        status = ReadMetafile(gInputStream, *built, options);
        // Done without looking at the status, so a partly read model is handed over too. When no
        // model pointer was given, the model is freed on return.
        if (model) *model = built.release();
        return status;
    });
}

// Loading is fixed to LoadWmf, while the caller supplies the save stage. FreeExportModel goes
// along as the release function for the model that LoadWmf hands over.
FilterStatus RunExportFilter(const char* input, const char* output, FilterOptions* options, ExportSaveProc save) {
    const ConversionStages<ExportModel> stages{LoadWmf, save, FreeExportModel, true};
    // LoadWmf has a guard of its own for direct callers; this one also covers the save stage.
    return GuardExport([&] { return RunConversion(stages, input, output, options); });
}

}  // namespace kvr
