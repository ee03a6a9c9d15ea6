// The frame of the second-version metafile reader: its record table and
// policy, the header test, the reset of the values it leaves for the
// writers, and the load entry.
#include <array>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvr/metafile/record_loop.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"
#include "wmf_reader2_state.h"

namespace kvr::shapes2 {

PlaceableHeader gPlaceable;
FrameBox gFrame;
Window gFirstWindow;

namespace {

using wmf2::Reader;
using Row = HandlerEntry<Reader>;

constexpr uint32_t HEADER_TEST_BYTES = 32;
constexpr FrameBox kInitialFrame{0, 0, 0x7FFF, 0x7FFF};

// The reader's record table, in the shared row order. A function that no
// row holds is skipped.
constexpr auto gReaderRecordTable = MakeReaderRecordTable<Reader>({
    wmf2::ReadIgnoredRecord,                // EOFwmf: the end record ends the loop first
    wmf2::ReadArcRecord,                    // Arc
    wmf2::ReadChordRecord,                  // Chord
    wmf2::ReadDeleteObjectRecord,           // DeleteObject
    wmf2::ReadEllipseRecord,                // Ellipse
    wmf2::ReadIgnoredRecord,                // ExcludeClipRect
    wmf2::ReadIgnoredRecord,                // FloodFill
    wmf2::ReadIntersectClipRectRecord,      // IntersectClipRect
    wmf2::ReadLineToRecord,                 // LineTo
    wmf2::ReadMoveToRecord,                 // MoveTo
    wmf2::ReadIgnoredRecord,                // OffsetClipRgn
    wmf2::ReadIgnoredRecord,                // OffsetViewportOrg
    wmf2::ReadIgnoredRecord,                // OffsetWindowOrg
    wmf2::ReadPatBltRecord,                 // PatBlt
    wmf2::ReadPieRecord,                    // Pie
    wmf2::ReadIgnoredRecord,                // RealizePalette
    wmf2::ReadIgnoredRecord,                // ResizePalette
    wmf2::ReadRectangleRecord,              // Rectangle
    wmf2::ReadRestoreDcRecord,              // RestoreDC
    wmf2::ReadRoundRectRecord,              // RoundRect
    wmf2::ReadSaveDcRecord,                 // SaveDC
    wmf2::ReadIgnoredRecord,                // ScaleViewportExt
    wmf2::ReadIgnoredRecord,                // ScaleWindowExt
    wmf2::ReadSetBkColorRecord,             // SetBkColor
    wmf2::ReadSetBkModeRecord,              // SetBkMode
    wmf2::ReadIgnoredRecord,                // SetMapMode
    wmf2::ReadIgnoredRecord,                // SetMapperFlags
    wmf2::ReadIgnoredRecord,                // SetPixel
    wmf2::ReadSetPolyFillModeRecord,        // SetPolyFillMode
    wmf2::ReadIgnoredRecord,                // SetRelAbs
    wmf2::ReadSetRop2Record,                // SetROP2
    wmf2::ReadIgnoredRecord,                // SetStretchBltMode
    wmf2::ReadSetTextAlignRecord,           // SetTextAlign
    wmf2::ReadSetTextCharExtraRecord,       // SetTextCharExtra
    wmf2::ReadSetTextColorRecord,           // SetTextColor
    wmf2::ReadIgnoredRecord,                // SetTextJustification
    wmf2::ReadIgnoredRecord,                // SetViewportExt
    wmf2::ReadIgnoredRecord,                // SetViewportOrg
    wmf2::ReadSetWindowExtRecord,           // SetWindowExt
    wmf2::ReadSetWindowOrgRecord,           // SetWindowOrg
    wmf2::ReadIgnoredRecord,                // AnimatePalette
    wmf2::ReadOldBitBltRecord,              // BitBlt, bitmap form
    wmf2::ReadDibBitBltRecord,              // BitBlt, DIB form
    wmf2::ReadCreateBrushIndirectRecord,    // CreateBrushIndirect
    wmf2::ReadCreateDibPatternBrushRecord,  // CreateDIBPatternBrush
    wmf2::ReadCreateFontIndirectRecord,     // CreateFontIndirect
    wmf2::ReadCreatePaletteRecord,          // CreatePalette
    wmf2::ReadCreatePatternBrushRecord,     // CreatePatternBrush
    wmf2::ReadCreatePenIndirectRecord,      // CreatePenIndirect
    wmf2::ReadCreateRegionRecord,           // CreateRegion
    wmf2::ReadDrawTextRecord,               // DrawText
    wmf2::ReadEscapeRecord,                 // Escape
    wmf2::ReadExtTextOutRecord,             // ExtTextOut
    wmf2::ReadPolygonRecord,                // Polygon
    wmf2::ReadPolyPolygonRecord,            // PolyPolygon
    wmf2::ReadPolylineRecord,               // Polyline
    wmf2::ReadIgnoredRecord,                // SelectClipRegion
    wmf2::ReadSelectObjectRecord,           // SelectObject
    wmf2::ReadSelectObjectRecord,           // SelectPalette
    wmf2::ReadSetDibitsToDeviceRecord,      // SetDIBitsToDevice
    wmf2::ReadIgnoredRecord,                // SetPaletteEntries
    wmf2::ReadIgnoredRecord,                // StretchBlt, bitmap form
    wmf2::ReadDibStretchBltRecord,          // StretchBlt, DIB form
    wmf2::ReadStretchDibitsRecord,          // StretchDiBits
    wmf2::ReadTextOutRecord,                // TextOut
});

// Keeps its last report from one conversion to the next.
ProgressStep gReadProgress;

constexpr RecordLoopPolicy<Reader> kSecondReaderPolicy{std::span<const Row>(gReaderRecordTable), STATUS_OK,
                                                       StandardBufferedBytes,
                                                       ReportRecordProgress<Reader, gReadProgress>};

// The values this reader leaves for the writers, as they stand before a load.
void ResetReaderState() {
    gPlaceable = PlaceableHeader{};
    gPlaceable.right = 720;
    gPlaceable.bottom = 570;
    gPlaceable.unitsPerInch = 72;
    gFrame = kInitialFrame;
    gFirstWindow = Window{};
    gPageOrientation = 0;
    gApplyScale = false;
    gMirrorBox = MirrorBox{0, 0, 0x7FFF, 0x7FFF};
}

// The first bytes of the input must start a metafile: 0, 8 when nothing can
// be read, 12 when they are no metafile header, 7 when the input cannot be
// put back to where it was.
FilterStatus TestMetafileStart(PagedFile* input) {
    int64_t start = TellPaged(input);
    if (start < 0) return STATUS_SEEK_INPUT;
    uint8_t bytes[HEADER_TEST_BYTES];
    uint32_t got = ReadHuge(bytes, 1, sizeof bytes, input);
    if (SeekPaged(input, static_cast<int32_t>(start), 0) != 0) return STATUS_SEEK_INPUT;
    if (got == 0) return STATUS_READ;
    return ValidateMetafileHeader(std::span<const uint8_t>(bytes, got)) ? STATUS_OK : STATUS_NOT_METAFILE;
}

MirrorBox Normalised(const FrameBox& frame) {
    return MirrorBox{std::min(frame.x0, frame.x1), std::min(frame.y0, frame.y1), std::max(frame.x0, frame.x1),
                     std::max(frame.y0, frame.y1)};
}

// Closes the input stream when the load ends, however it ends.
struct InputCloser {
    ~InputCloser() { CloseFilterFiles(); }
};

}  // namespace

FilterStatus ReadMetafile(PagedFile* stream, std::unique_ptr<ShapeObject>& first) {
    ResetReaderState();
    ResetCurrentDib();
    MetafileStream input(stream);
    Reader reader(input, gOptions);

    FilterStatus status = TestMetafileStart(stream);
    if (status == STATUS_OK) status = input.ReadHeaders();
    if (status == STATUS_OK && input.placeable().key == PLACEABLE_KEY) gPlaceable = input.placeable();
    if (status == STATUS_OK) status = ReadMetafileRecords(input, reader, kSecondReaderPolicy);
    if (status == STATUS_OK) gMirrorBox = Normalised(gFrame);

    first = std::move(reader.list.first);
    if (status == STATUS_OK) ReportProgressEnd(reader.options);  // its result is not used
    return status;
}

FilterStatus LoadShapeList(const char* name, std::unique_ptr<ShapeObject>& first, FilterOptions* options) {
    first.reset();
    gOptions = options;
    return GuardExport([&]() -> FilterStatus {
        FilterStatus status = OpenFilterInput(name);
        if (status != STATUS_OK) return status;
        InputCloser closer;
        return ReadMetafile(gInputStream, first);
    });
}

}  // namespace kvr::shapes2
