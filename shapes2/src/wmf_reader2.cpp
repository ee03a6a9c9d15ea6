// The frame of the second-version metafile reader: its record table and
// policy, the header test, the reset of the values it leaves for the
// writers, and the load entry.
#include <array>
#include <functional>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvr/metafile/object_handlers.h"
#include "kvr/metafile/record_loop.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"
#include "wmf_reader2_state.h"

namespace kvr::shapes2 {

// Loads a metafile into a list of ShapeObjects and leaves the page values the writers need in
// globals. LoadShapeList opens the named input and reaches ReadShapeList through ReadMetafile;
// there the globals are reset, the headers read and the records run through the table under the
// given policy. The frame, the mirror box and the units per inch are settled after the last
// record. Because the results are global, a new load replaces those of the one before.
PlaceableHeader gPlaceable;
FrameBox gFrame;
uint16_t gUnitsPerInch = SCREEN_UNITS_PER_INCH;
Window gFirstWindow;
ClipRect gClipRect;
// A limit, not a counter: StoreDib adds up the decoded sizes in the reader's imageBytes and
// compares them with this value.
uint64_t gImageBudget = kImageBudgetBytes;
uint8_t gShiftJisSeen = 0;

namespace {

using wmf2::Reader;
using Row = HandlerEntry<Reader>;

constexpr FrameBox kInitialFrame{0, 0, 0x7FFF, 0x7FFF};

// The records this reader handles; the other rows of the shared table read
// over their records, and a function that no row holds is skipped or
// refused, as the policy says.
constexpr auto gReaderRecordTable = MakeReaderRecordTable<Reader>({
    {META_ARC, wmf2::ReadArcRecord},
    {META_CHORD, wmf2::ReadChordRecord},
    {META_DELETE_OBJECT, ReadDeleteObjectRecord<Reader>},
    {META_ELLIPSE, wmf2::ReadEllipseRecord},
    {META_INTERSECT_CLIP_RECT, wmf2::ReadIntersectClipRectRecord},
    {META_LINE_TO, wmf2::ReadLineToRecord},
    {META_MOVE_TO, ReadMoveToRecord<Reader>},
    {META_PAT_BLT, wmf2::ReadPatBltRecord},
    {META_PIE, wmf2::ReadPieRecord},
    {META_RECTANGLE, wmf2::ReadRectangleRecord},
    {META_RESTORE_DC, wmf2::ReadRestoreDcRecord},
    {META_ROUND_RECT, wmf2::ReadRoundRectRecord},
    {META_SAVE_DC, wmf2::ReadSaveDcRecord},
    {META_SET_BK_COLOR, wmf2::ReadSetBkColorRecord},
    {META_SET_BK_MODE, wmf2::ReadSetBkModeRecord},
    {META_SET_MAP_MODE, ReadSetMapModeRecord<Reader>},
    {META_SET_POLY_FILL_MODE, wmf2::ReadSetPolyFillModeRecord},
    {META_SET_ROP2, wmf2::ReadSetRop2Record},
    {META_SET_TEXT_ALIGN, wmf2::ReadSetTextAlignRecord},
    {META_SET_TEXT_CHAR_EXTRA, wmf2::ReadSetTextCharExtraRecord},
    {META_SET_TEXT_COLOR, wmf2::ReadSetTextColorRecord},
    {META_SET_WINDOW_EXT, wmf2::ReadSetWindowExtRecord},
    {META_SET_WINDOW_ORG, wmf2::ReadSetWindowOrgRecord},
    {META_DIB_BIT_BLT, wmf2::ReadDibBitBltRecord},
    {META_CREATE_BRUSH_INDIRECT, ReadCreateBrushIndirectRecord<Reader>},
    {META_DIB_CREATE_PATTERN_BRUSH, ReadCreateDibPatternBrushRecord<Reader>},
    {META_CREATE_FONT_INDIRECT, ReadCreateFontIndirectRecord<Reader>},
    {META_CREATE_PALETTE, ReadCreatePaletteRecord<Reader>},
    {META_CREATE_PATTERN_BRUSH, ReadCreatePatternBrushRecord<Reader>},
    {META_CREATE_PEN_INDIRECT, ReadCreatePenIndirectRecord<Reader>},
    {META_CREATE_REGION, wmf2::ReadCreateRegionRecord},
    {META_DRAW_TEXT, wmf2::ReadDrawTextRecord},
    {META_ESCAPE, wmf2::ReadEscapeRecord},
    {META_EXT_TEXT_OUT, wmf2::ReadExtTextOutRecord},
    {META_POLYGON, wmf2::ReadPolygonRecord},
    {META_POLY_POLYGON, wmf2::ReadPolyPolygonRecord},
    {META_POLYLINE, wmf2::ReadPolylineRecord},
    {META_SELECT_OBJECT, wmf2::ReadSelectObjectRecord},
    {META_SELECT_PALETTE, wmf2::ReadSelectObjectRecord},
    {META_SET_DIBITS_TO_DEVICE, wmf2::ReadSetDibitsToDeviceRecord},
    {META_DIB_STRETCH_BLT, wmf2::ReadDibStretchBltRecord},
    {META_STRETCH_DIB, wmf2::ReadStretchDibitsRecord},
    {META_TEXT_OUT, wmf2::ReadTextOutRecord},
});

// Keeps its last report from one conversion to the next.
ProgressStep gReadProgress;

RecordLoopPolicy<Reader> LoopPolicyFor(const ReaderPolicy& policy) {
    return RecordLoopPolicy<Reader>{
        .table = std::span<const Row>(gReaderRecordTable),
        .unknownFunctionStatus = policy.unknownFunctionStatus,
        .afterRecord = ReportRecordProgress<Reader, gReadProgress>,
    };
}

// The values this reader leaves for the writers, as they stand before a load.
void ResetReaderState() {
    gPlaceable = PlaceableHeader{};
    // This header stands for files without the placeable key: 720 units at 72 per inch put the
    // right edge at 10 inches.
    gPlaceable.right = 720;
    gPlaceable.bottom = 570;
    gPlaceable.unitsPerInch = 72;
    gFrame = kInitialFrame;
    gUnitsPerInch = SCREEN_UNITS_PER_INCH;
    gFirstWindow = Window{};
    gClipRect = ClipRect{};
    gShiftJisSeen = 0;
    // These three are defined with the transforms; resetting them keeps the settings of an earlier
    // conversion from reaching this one's coordinates.
    gPageOrientation = 0;
    gApplyScale = false;
    gMirrorBox = MirrorBox{0, 0, 0x7FFF, 0x7FFF};
}

// A frame may run backwards on either axis: one from (0, 1000) to (800, 0) becomes 0 to 800 by 0
// to 1000.
MirrorBox Normalised(const FrameBox& frame) {
    return MirrorBox{std::min(frame.x0, frame.x1), std::min(frame.y0, frame.y1), std::max(frame.x0, frame.x1),
                     std::max(frame.y0, frame.y1)};
}

// Closes the input stream when the load ends, however it ends.
struct InputCloser {
    ~InputCloser() { CloseFilterFiles(); }
};

}  // namespace

namespace wmf2 {

FilterStatus ReadShapeList(PagedFile* stream, std::unique_ptr<ShapeObject>& first, const ReaderPolicy& policy,
                           ObjectWindows* objectWindows) {
    // The reset precedes the header test, so a file refused there leaves the defaults and not the
    // previous file's values.
    ResetReaderState();
    ResetCurrentDib();
    MetafileStream input(stream);
    // The reader takes its options from gOptions, which must therefore be set before this call;
    // OpenAndRead does so.
    Reader reader(input, gOptions, policy, objectWindows);

    FilterStatus status = TestMetafileStart(stream);
    if (status == STATUS_OK) status = input.ReadHeaders();
    if (status == STATUS_OK && input.placeable().key == PLACEABLE_KEY) gPlaceable = input.placeable();
    if (status == STATUS_OK) status = ReadMetafileRecords(input, reader, LoopPolicyFor(policy));
    // Without a window record the frame stays the one set above until here.
    if (status == STATUS_OK && reader.window.extentCount() == 0) gFrame = wmf2::FrameWithoutWindow(reader, gFrame);
    // The mirror box and the units per inch are both derived from gFrame, so they have to follow
    // its last change.
    if (status == STATUS_OK) gMirrorBox = Normalised(gFrame);
    if (status == STATUS_OK) gUnitsPerInch = MetafileUnitsPerInch(gPlaceable, gFrame, reader.window.mapModeUnitsPerInch());

    // The list is handed over on failure too, so the caller may receive the shapes read up to the
    // error and has to release them.
    first = std::move(reader.list.first);
    if (status == STATUS_OK) ReportProgressEnd(reader.options);  // its result is not used
    return status;
}

FilterStatus OpenAndRead(const char* name, FilterOptions* options, const std::function<FilterStatus()>& read) {
    gOptions = options;
    return GuardExport([&]() -> FilterStatus {
        FilterStatus status = OpenFilterInput(name);
        if (status != STATUS_OK) return status;
        // The closer is built after a successful open, so a failed open returns without closing;
        // from here on it runs on each way out of the lambda, before GuardExport returns.
        InputCloser closer;
        return read();
    });
}

}  // namespace wmf2

FilterStatus ReadMetafile(PagedFile* stream, std::unique_ptr<ShapeObject>& first, const ReaderPolicy& policy) {
    return wmf2::ReadShapeList(stream, first, policy, nullptr);
}

// Differs from the EPS entry in its policy alone; both expect an opened stream.
FilterStatus ReadMetafileForHpgl(PagedFile* stream, std::unique_ptr<ShapeObject>& first) {
    return ReadMetafile(stream, first, kHpglReaderPolicy);
}

FilterStatus ReadMetafileForEps(PagedFile* stream, std::unique_ptr<ShapeObject>& first) {
    return ReadMetafile(stream, first, kEpsReaderPolicy);
}

FilterStatus LoadShapeList(const char* name, std::unique_ptr<ShapeObject>& first, FilterOptions* options,
                           const ReaderPolicy& policy) {
    // Emptying the list first means that a failed open leaves no shapes of an earlier load behind.
    first.reset();
    // gInputStream is read inside the lambda, which runs after OpenFilterInput; evaluated out
    // here, it would be the value from before the open.
    return wmf2::OpenAndRead(name, options, [&] { return ReadMetafile(gInputStream, first, policy); });
}

}  // namespace kvr::shapes2
