// The frame of the first metafile reader: its record table, the load entry
// and the two-stage export entry.
#include "kvr/exportmodel/wmf_reader.h"

#include <array>
#include <memory>

#include "kvr/exportmodel/record_loop.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "wmf_reader_state.h"

namespace kvr {

namespace {

using wmf::Reader;
using Row = HandlerEntry<Reader>;

// The reader's record table, searched in this order. A function that no row
// holds fails the load.
constexpr std::array<Row, 66> gReaderRecordTable = {{
    {"EOFwmf", 0x0000, 0, wmf::ReadEndRecord},
    {"Arc", 0x0817, 0, wmf::ReadArcRecord},
    {"Chord", 0x0830, 0, wmf::ReadChordRecord},
    {"DeleteObject", 0x01F0, 0, wmf::ReadDeleteObjectRecord},
    {"Ellipse", 0x0418, 0, wmf::ReadEllipseRecord},
    {"ExcludeClipRect", 0x0415, 0, wmf::ReadIgnoredRecord},
    {"FloodFill", 0x0419, 0, wmf::ReadIgnoredRecord},
    {"IntersectClipRect", 0x0416, 0, wmf::ReadIgnoredRecord},
    {"LineTo", 0x0213, 0, wmf::ReadLineToRecord},
    {"MoveTo", 0x0214, 0, wmf::ReadMoveToRecord},
    {"OffsetClipRgn", 0x0220, 0, wmf::ReadIgnoredRecord},
    {"OffsetViewportOrg", 0x0211, 0, wmf::ReadIgnoredRecord},
    {"OffsetWindowOrg", 0x020F, 0, wmf::ReadIgnoredRecord},
    {"PatBlt", 0x061D, 0, wmf::ReadPatBltRecord},
    {"Pie", 0x081A, 0, wmf::ReadPieRecord},
    {"RealizePalette", 0x0035, 0, wmf::ReadIgnoredRecord},
    {"ResizePalette", 0x0139, 0, wmf::ReadIgnoredRecord},
    {"Rectangle", 0x041B, 0, wmf::ReadRectangleRecord},
    {"RestoreDC", 0x0127, 0, wmf::ReadRestoreDcRecord},
    {"RoundRect", 0x061C, 0, wmf::ReadRoundRectRecord},
    {"SaveDC", 0x001E, 0, wmf::ReadSaveDcRecord},
    {"ScaleViewportExt", 0x0412, 0, wmf::ReadIgnoredRecord},
    {"ScaleWindowExt", 0x0410, 0, wmf::ReadIgnoredRecord},
    {"SetBkColor", 0x0201, 0, wmf::ReadSetBkColorRecord},
    {"SetBkMode", 0x0102, 0, wmf::ReadSetBkModeRecord},
    {"SetMapMode", 0x0103, 0, wmf::ReadIgnoredRecord},
    {"SetMapperFlags", 0x0231, 0, wmf::ReadIgnoredRecord},
    {"SetPixel", 0x041F, 0, wmf::ReadIgnoredRecord},
    {"SetPolyFillMode", 0x0106, 0, wmf::ReadIgnoredRecord},
    {"SetRelAbs", 0x0105, 0, wmf::ReadIgnoredRecord},
    {"SetROP2", 0x0104, 0, wmf::ReadSetRop2Record},
    {"SetStretchBltMode", 0x0107, 0, wmf::ReadIgnoredRecord},
    {"SetTextAlign", 0x012E, 0, wmf::ReadSetTextAlignRecord},
    {"SetTextCharExtra", 0x0108, 0, wmf::ReadSetTextCharExtraRecord},
    {"SetTextColor", 0x0209, 0, wmf::ReadSetTextColorRecord},
    {"SetTextJustification", 0x020A, 0, wmf::ReadIgnoredRecord},
    {"SetViewportExt", 0x020E, 0, wmf::ReadIgnoredRecord},
    {"SetViewportOrg", 0x020D, 0, wmf::ReadIgnoredRecord},
    {"SetWindowExt", 0x020C, 0, wmf::ReadSetWindowExtRecord},
    {"SetWindowOrg", 0x020B, 0, wmf::ReadSetWindowOrgRecord},
    {"AnimatePalette", 0x0436, 0, wmf::ReadIgnoredRecord},
    {"BitBlt", 0x0922, 0, wmf::ReadOldBitBltRecord},
    {"BitBlt", 0x0940, 0, wmf::ReadDibBitBltRecord},
    {"CreateBrushIndirect", 0x02FC, 0, wmf::ReadCreateBrushIndirectRecord},
    {"CreateDIBPatternBrush", 0x0142, 0, wmf::ReadCreateDibPatternBrushRecord},
    {"CreateFontIndirect", 0x02FB, 0, wmf::ReadCreateFontIndirectRecord},
    {"CreatePalette", 0x00F7, 0, wmf::ReadCreatePaletteRecord},
    {"CreatePatternBrush", 0x01F9, 0, wmf::ReadCreatePatternBrushRecord},
    {"CreatePenIndirect", 0x02FA, 0, wmf::ReadCreatePenIndirectRecord},
    {"CreateRegion", 0x06FF, 0, wmf::ReadIgnoredRecord},
    {"DrawText", 0x062F, 0, wmf::ReadDrawTextRecord},
    {"Escape", 0x0626, 0, wmf::ReadEscapeRecord},
    {"ExtTextOut", 0x0A32, 0, wmf::ReadExtTextOutRecord},
    {"Polygon", 0x0324, 0, wmf::ReadPolygonRecord},
    {"PolyPolygon", 0x0538, 0, wmf::ReadPolyPolygonRecord},
    {"Polyline", 0x0325, 0, wmf::ReadPolylineRecord},
    {"SelectClipRegion", 0x012C, 0, wmf::ReadIgnoredRecord},
    {"SelectObject", 0x012D, 0, wmf::ReadSelectObjectRecord},
    {"SelectPalette", 0x0234, 0, wmf::ReadSelectPaletteRecord},
    {"SetDIBitsToDevice", 0x0D33, 0, wmf::ReadSetDibitsToDeviceRecord},
    {"SetPaletteEntries", 0x0037, 0, wmf::ReadIgnoredRecord},
    {"StretchBlt", 0x0B23, 0, wmf::ReadIgnoredRecord},
    {"StretchBlt", 0x0B41, 0, wmf::ReadDibStretchBltRecord},
    {"StretchDiBits", 0x0F43, 0, wmf::ReadStretchDibitsRecord},
    {"TextOut", 0x0521, 0, wmf::ReadTextOutRecord},
    {nullptr, 0, 0, nullptr},
}};

// Keeps its last report from one conversion to the next.
ProgressStep gLoadProgress;

FilterStatus ReportLoadProgress(Reader& reader, const MetafileStream& input) {
    return ReportProgress(gLoadProgress, reader.options, input.position(), input.length());
}

constexpr RecordLoopPolicy<Reader> kFirstReaderPolicy{std::span<const Row>(gReaderRecordTable), STATUS_BAD_FORMAT,
                                                      StandardBufferedBytes, ReportLoadProgress};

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
