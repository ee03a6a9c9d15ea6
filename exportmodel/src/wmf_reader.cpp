// The frame of the first metafile reader: its record table, the load entry
// and the two-stage export entry.
#include "kvr/exportmodel/wmf_reader.h"

#include <array>
#include <memory>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/default_font.h"
#include "kvr/metafile/frame_bounds.h"
#include "kvr/metafile/record_loop.h"
#include "wmf_reader_state.h"

namespace kvr {

namespace {

using wmf::Reader;
using Row = HandlerEntry<Reader>;

// The reader's record table, searched in this order. A function that no row
// holds fails the load.
constexpr std::array<Row, 66> gReaderRecordTable = {{
    {"EOFwmf", META_EOF, 0, wmf::ReadEndRecord},
    {"Arc", META_ARC, 0, wmf::ReadArcRecord},
    {"Chord", META_CHORD, 0, wmf::ReadChordRecord},
    {"DeleteObject", META_DELETE_OBJECT, 0, wmf::ReadDeleteObjectRecord},
    {"Ellipse", META_ELLIPSE, 0, wmf::ReadEllipseRecord},
    {"ExcludeClipRect", META_EXCLUDE_CLIP_RECT, 0, wmf::ReadIgnoredRecord},
    {"FloodFill", META_FLOOD_FILL, 0, wmf::ReadIgnoredRecord},
    {"IntersectClipRect", META_INTERSECT_CLIP_RECT, 0, wmf::ReadIgnoredRecord},
    {"LineTo", META_LINE_TO, 0, wmf::ReadLineToRecord},
    {"MoveTo", META_MOVE_TO, 0, wmf::ReadMoveToRecord},
    {"OffsetClipRgn", META_OFFSET_CLIP_RGN, 0, wmf::ReadIgnoredRecord},
    {"OffsetViewportOrg", META_OFFSET_VIEWPORT_ORG, 0, wmf::ReadIgnoredRecord},
    {"OffsetWindowOrg", META_OFFSET_WINDOW_ORG, 0, wmf::ReadIgnoredRecord},
    {"PatBlt", META_PAT_BLT, 0, wmf::ReadPatBltRecord},
    {"Pie", META_PIE, 0, wmf::ReadPieRecord},
    {"RealizePalette", META_REALIZE_PALETTE, 0, wmf::ReadIgnoredRecord},
    {"ResizePalette", META_RESIZE_PALETTE, 0, wmf::ReadIgnoredRecord},
    {"Rectangle", META_RECTANGLE, 0, wmf::ReadRectangleRecord},
    {"RestoreDC", META_RESTORE_DC, 0, wmf::ReadRestoreDcRecord},
    {"RoundRect", META_ROUND_RECT, 0, wmf::ReadRoundRectRecord},
    {"SaveDC", META_SAVE_DC, 0, wmf::ReadSaveDcRecord},
    {"ScaleViewportExt", META_SCALE_VIEWPORT_EXT, 0, wmf::ReadIgnoredRecord},
    {"ScaleWindowExt", META_SCALE_WINDOW_EXT, 0, wmf::ReadIgnoredRecord},
    {"SetBkColor", META_SET_BK_COLOR, 0, wmf::ReadSetBkColorRecord},
    {"SetBkMode", META_SET_BK_MODE, 0, wmf::ReadSetBkModeRecord},
    {"SetMapMode", META_SET_MAP_MODE, 0, wmf::ReadIgnoredRecord},
    {"SetMapperFlags", META_SET_MAPPER_FLAGS, 0, wmf::ReadIgnoredRecord},
    {"SetPixel", META_SET_PIXEL, 0, wmf::ReadIgnoredRecord},
    {"SetPolyFillMode", META_SET_POLY_FILL_MODE, 0, wmf::ReadIgnoredRecord},
    {"SetRelAbs", META_SET_REL_ABS, 0, wmf::ReadIgnoredRecord},
    {"SetROP2", META_SET_ROP2, 0, wmf::ReadSetRop2Record},
    {"SetStretchBltMode", META_SET_STRETCH_BLT_MODE, 0, wmf::ReadIgnoredRecord},
    {"SetTextAlign", META_SET_TEXT_ALIGN, 0, wmf::ReadSetTextAlignRecord},
    {"SetTextCharExtra", META_SET_TEXT_CHAR_EXTRA, 0, wmf::ReadSetTextCharExtraRecord},
    {"SetTextColor", META_SET_TEXT_COLOR, 0, wmf::ReadSetTextColorRecord},
    {"SetTextJustification", META_SET_TEXT_JUSTIFICATION, 0, wmf::ReadIgnoredRecord},
    {"SetViewportExt", META_SET_VIEWPORT_EXT, 0, wmf::ReadIgnoredRecord},
    {"SetViewportOrg", META_SET_VIEWPORT_ORG, 0, wmf::ReadIgnoredRecord},
    {"SetWindowExt", META_SET_WINDOW_EXT, 0, wmf::ReadSetWindowExtRecord},
    {"SetWindowOrg", META_SET_WINDOW_ORG, 0, wmf::ReadSetWindowOrgRecord},
    {"AnimatePalette", META_ANIMATE_PALETTE, 0, wmf::ReadIgnoredRecord},
    {"BitBlt", META_BIT_BLT, 0, wmf::ReadOldBitBltRecord},
    {"BitBlt", META_DIB_BIT_BLT, 0, wmf::ReadDibBitBltRecord},
    {"CreateBrushIndirect", META_CREATE_BRUSH_INDIRECT, 0, wmf::ReadCreateBrushIndirectRecord},
    {"CreateDIBPatternBrush", META_DIB_CREATE_PATTERN_BRUSH, 0, wmf::ReadCreateDibPatternBrushRecord},
    {"CreateFontIndirect", META_CREATE_FONT_INDIRECT, 0, wmf::ReadCreateFontIndirectRecord},
    {"CreatePalette", META_CREATE_PALETTE, 0, wmf::ReadCreatePaletteRecord},
    {"CreatePatternBrush", META_CREATE_PATTERN_BRUSH, 0, wmf::ReadCreatePatternBrushRecord},
    {"CreatePenIndirect", META_CREATE_PEN_INDIRECT, 0, wmf::ReadCreatePenIndirectRecord},
    {"CreateRegion", META_CREATE_REGION, 0, wmf::ReadIgnoredRecord},
    {"DrawText", META_DRAW_TEXT, 0, wmf::ReadDrawTextRecord},
    {"Escape", META_ESCAPE, 0, wmf::ReadEscapeRecord},
    {"ExtTextOut", META_EXT_TEXT_OUT, 0, wmf::ReadExtTextOutRecord},
    {"Polygon", META_POLYGON, 0, wmf::ReadPolygonRecord},
    {"PolyPolygon", META_POLY_POLYGON, 0, wmf::ReadPolyPolygonRecord},
    {"Polyline", META_POLYLINE, 0, wmf::ReadPolylineRecord},
    {"SelectClipRegion", META_SELECT_CLIP_REGION, 0, wmf::ReadIgnoredRecord},
    {"SelectObject", META_SELECT_OBJECT, 0, wmf::ReadSelectObjectRecord},
    {"SelectPalette", META_SELECT_PALETTE, 0, wmf::ReadSelectPaletteRecord},
    {"SetDIBitsToDevice", META_SET_DIBITS_TO_DEVICE, 0, wmf::ReadSetDibitsToDeviceRecord},
    {"SetPaletteEntries", META_SET_PALETTE_ENTRIES, 0, wmf::ReadIgnoredRecord},
    {"StretchBlt", META_STRETCH_BLT, 0, wmf::ReadIgnoredRecord},
    {"StretchBlt", META_DIB_STRETCH_BLT, 0, wmf::ReadDibStretchBltRecord},
    {"StretchDiBits", META_STRETCH_DIB, 0, wmf::ReadStretchDibitsRecord},
    {"TextOut", META_TEXT_OUT, 0, wmf::ReadTextOutRecord},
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
    reader.font = DefaultFont(input.placeable());
    if (status == STATUS_OK) status = ReadMetafileRecords(input, reader, kFirstReaderPolicy);

    // Whatever the status, the model is complete enough to be released.
    model.flags = page.flags = EXPORT_UNITS_1440;
    model.frame = page.frame = FrameOf(MetafileFrame(reader.window, input.placeable(), reader.drawn));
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
