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
#include "kvr/metafile/record_loop.h"
#include "wmf_reader_state.h"

namespace kvr {

namespace {

using wmf::Reader;
using Row = HandlerEntry<Reader>;

// The reader's record table, in the shared row order. A function that no
// row holds fails the load.
constexpr auto gReaderRecordTable = MakeReaderRecordTable<Reader>({
    wmf::ReadEndRecord,                    // EOFwmf
    wmf::ReadArcRecord,                    // Arc
    wmf::ReadChordRecord,                  // Chord
    wmf::ReadDeleteObjectRecord,           // DeleteObject
    wmf::ReadEllipseRecord,                // Ellipse
    wmf::ReadIgnoredRecord,                // ExcludeClipRect
    wmf::ReadIgnoredRecord,                // FloodFill
    wmf::ReadIgnoredRecord,                // IntersectClipRect
    wmf::ReadLineToRecord,                 // LineTo
    wmf::ReadMoveToRecord,                 // MoveTo
    wmf::ReadIgnoredRecord,                // OffsetClipRgn
    wmf::ReadIgnoredRecord,                // OffsetViewportOrg
    wmf::ReadIgnoredRecord,                // OffsetWindowOrg
    wmf::ReadPatBltRecord,                 // PatBlt
    wmf::ReadPieRecord,                    // Pie
    wmf::ReadIgnoredRecord,                // RealizePalette
    wmf::ReadIgnoredRecord,                // ResizePalette
    wmf::ReadRectangleRecord,              // Rectangle
    wmf::ReadRestoreDcRecord,              // RestoreDC
    wmf::ReadRoundRectRecord,              // RoundRect
    wmf::ReadSaveDcRecord,                 // SaveDC
    wmf::ReadIgnoredRecord,                // ScaleViewportExt
    wmf::ReadIgnoredRecord,                // ScaleWindowExt
    wmf::ReadSetBkColorRecord,             // SetBkColor
    wmf::ReadSetBkModeRecord,              // SetBkMode
    wmf::ReadIgnoredRecord,                // SetMapMode
    wmf::ReadIgnoredRecord,                // SetMapperFlags
    wmf::ReadIgnoredRecord,                // SetPixel
    wmf::ReadIgnoredRecord,                // SetPolyFillMode
    wmf::ReadIgnoredRecord,                // SetRelAbs
    wmf::ReadSetRop2Record,                // SetROP2
    wmf::ReadIgnoredRecord,                // SetStretchBltMode
    wmf::ReadSetTextAlignRecord,           // SetTextAlign
    wmf::ReadSetTextCharExtraRecord,       // SetTextCharExtra
    wmf::ReadSetTextColorRecord,           // SetTextColor
    wmf::ReadIgnoredRecord,                // SetTextJustification
    wmf::ReadIgnoredRecord,                // SetViewportExt
    wmf::ReadIgnoredRecord,                // SetViewportOrg
    wmf::ReadSetWindowExtRecord,           // SetWindowExt
    wmf::ReadSetWindowOrgRecord,           // SetWindowOrg
    wmf::ReadIgnoredRecord,                // AnimatePalette
    wmf::ReadOldBitBltRecord,              // BitBlt, bitmap form
    wmf::ReadDibBitBltRecord,              // BitBlt, DIB form
    wmf::ReadCreateBrushIndirectRecord,    // CreateBrushIndirect
    wmf::ReadCreateDibPatternBrushRecord,  // CreateDIBPatternBrush
    wmf::ReadCreateFontIndirectRecord,     // CreateFontIndirect
    wmf::ReadCreatePaletteRecord,          // CreatePalette
    wmf::ReadCreatePatternBrushRecord,     // CreatePatternBrush
    wmf::ReadCreatePenIndirectRecord,      // CreatePenIndirect
    wmf::ReadIgnoredRecord,                // CreateRegion
    wmf::ReadDrawTextRecord,               // DrawText
    wmf::ReadEscapeRecord,                 // Escape
    wmf::ReadExtTextOutRecord,             // ExtTextOut
    wmf::ReadPolygonRecord,                // Polygon
    wmf::ReadPolyPolygonRecord,            // PolyPolygon
    wmf::ReadPolylineRecord,               // Polyline
    wmf::ReadIgnoredRecord,                // SelectClipRegion
    wmf::ReadSelectObjectRecord,           // SelectObject
    wmf::ReadSelectPaletteRecord,          // SelectPalette
    wmf::ReadSetDibitsToDeviceRecord,      // SetDIBitsToDevice
    wmf::ReadIgnoredRecord,                // SetPaletteEntries
    wmf::ReadIgnoredRecord,                // StretchBlt, bitmap form
    wmf::ReadDibStretchBltRecord,          // StretchBlt, DIB form
    wmf::ReadStretchDibitsRecord,          // StretchDiBits
    wmf::ReadTextOutRecord,                // TextOut
});

// Keeps its last report from one conversion to the next.
ProgressStep gLoadProgress;

constexpr RecordLoopPolicy<Reader> kFirstReaderPolicy{std::span<const Row>(gReaderRecordTable), STATUS_BAD_FORMAT,
                                                      StandardBufferedBytes,
                                                      ReportRecordProgress<Reader, gLoadProgress>};

FixedBox FrameOf(const FrameBox& frame) { return FixedBoxFromShorts(Box16{frame.x0, frame.y0, frame.x1, frame.y1}); }

// Closes the input stream when the load ends, however it ends.
struct InputCloser {
    ~InputCloser() { CloseFilterFiles(); }
};

}  // namespace

FilterStatus ReadMetafile(PagedFile* stream, ExportModel& model, const FilterOptions* options) {
    ResetCurrentDib();
    AttributeChains chains;
    ExportPage& page = NewExportPage(model, chains);
    MetafileStream input(stream);
    Reader reader(input, options, page, chains);

    FilterStatus status = input.ReadHeaders();
    if (status == STATUS_OK) status = ReadMetafileRecords(input, reader, kFirstReaderPolicy);

    // Whatever the status, the model is complete enough to be released.
    model.flags = page.flags = EXPORT_UNITS_1440;
    model.frame = page.frame = FrameOf(reader.window.frame());
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result is not used
    return status;
}

FilterStatus LoadWmf(const char* input, ExportModel** model, FilterOptions* options) {
    if (model) *model = nullptr;
    gOptions = options;
    return GuardExport([&]() -> FilterStatus {
        FilterStatus status = OpenFilterInput(input);
        if (status != STATUS_OK) return status;
        InputCloser closer;
        auto built = std::make_unique<ExportModel>();
        status = ReadMetafile(gInputStream, *built, options);
        if (model) *model = built.release();
        return status;
    });
}

FilterStatus RunExportFilter(const char* input, const char* output, FilterOptions* options, ExportSaveProc save) {
    const ConversionStages<ExportModel> stages{LoadWmf, save, FreeExportModel, true};
    return GuardExport([&] { return RunConversion(stages, input, output, options); });
}

}  // namespace kvr
