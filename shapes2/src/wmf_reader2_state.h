// The second-version metafile reader's drawing state and its record
// handlers. The record loop, object records, object table, saved-state stack
// and window mapping come from the shared reader core; this reader adds the
// fill, text and clip state and the handlers that make ShapeObjects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kvr/metafile/frame_bounds.h"
#include "kvr/metafile/gdi_records.h"
#include "kvr/metafile/gdi_state.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvr/metafile/polygon_rings.h"
#include "kvr/metafile/record_fields.h"
#include "kvr/metafile/window_mapping.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/reader_policy.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2::wmf2 {

constexpr uint32_t COLOR_WHITE = 0x00FFFFFF;

// What the current font gives every Label.
struct TextState {
    std::optional<std::string> faceName;  // none until a font is selected
    int16_t charHeight = 0;
    int16_t charWidth = 0;
    int16_t escapement = 0;
    int16_t charExtra = 0;
    uint8_t alignment = 0;    // 0 left, 1 centred, 2 right, + 8 bottom or baseline
    uint16_t alignFlags = 0;  // as SetTextAlign gave them
    uint16_t styleBits = 0;   // 1 bold, 2 italic, 4 strike-out, 8 underline
    uint32_t textColor = 0;
};

struct SavedDCState {
    PenObject pen;
    BrushObject brush;
    FontObject font;
    std::optional<PaletteObject> palette;
    int16_t rop2 = 0;
    uint16_t bkMode = 0;
    uint16_t polyFillMode = POLY_FILL_ALTERNATE;
    uint32_t patternColor = COLOR_WHITE;
    uint32_t bkColor = COLOR_WHITE;
    Box16 clip;  // normalised
    ClipRect clipRect;
    Window window;
};

// The window in force when an object was made, for a model that maps its
// coordinates itself; none while coordinates are not mapped.
using ObjectWindows = std::vector<std::optional<Window>>;

struct Reader {
    Reader(MetafileStream& input, const FilterOptions* options, const ReaderPolicy& policy,
           ObjectWindows* objectWindows = nullptr);

    MetafileStream& input;
    const FilterOptions* options;
    const ReaderPolicy& policy;
    // One entry per object appended, when the policy defers the mapping.
    ObjectWindows* objectWindows;
    // The list being built; its defaults are the pen values, background
    // colour and raster operation every new object takes.
    ShapeList list;

    GdiObjectTable<GdiRecord> objects;
    SavedStateStack<SavedDCState> savedStates;
    WindowMapping window;
    PenObject pen;
    BrushObject brush;
    FontObject font;
    std::optional<PaletteObject> palette;

    uint8_t fillCode = 0;  // FILL_* of the selected brush
    uint32_t fillColor = COLOR_WHITE;
    TextState text;
    // Set with the text colour; pattern fills and pattern brushes take it as
    // their foreground, and SaveDC keeps it while it does not keep the text
    // colour.
    uint32_t patternColor = COLOR_WHITE;
    uint16_t bkMode = 0;
    uint16_t polyFillMode = POLY_FILL_ALTERNATE;
    Point16 position;
    Box16 clip;
    // Decoded bytes of the bitmaps kept so far (gImageBudget at most).
    uint64_t imageBytes = 0;

    ParameterCursor& params() { return input.params(); }
    // A monochrome pattern brush's colours for its 0 and 1 bits: the
    // pattern (text) and background colours.
    std::pair<uint32_t, uint32_t> MonochromePatternColors() const { return {patternColor, list.defaults.bkColor}; }
    // Appends an object of the kind with the list's defaults.
    ShapeObject& Append(uint8_t kind);
    // A COLORREF through the palette selected now.
    uint32_t DrawnColour(uint32_t colorRef) const { return kvr::DrawnColour(colorRef, palette); }
    // Coordinates are mapped into the first window once a second window
    // extent was seen, as the policy maps them; before that they stay as read.
    void MapPoint(int16_t& x, int16_t& y) const;
    void MapPoint(Point16& point) const { MapPoint(point.x, point.y); }
    void MapPoints(int16_t& x0, int16_t& y0, int16_t& x1, int16_t& y1) const {
        MapPoint(x0, y0);
        MapPoint(x1, y1);
    }
    void MapBox(Box16& box) const { MapPoints(box.x0, box.y0, box.x1, box.y1); }
};

// The load under a policy: ReadMetafile, with one window per object appended
// when objectWindows is given.
FilterStatus ReadShapeList(PagedFile* input, std::unique_ptr<ShapeObject>& first, const ReaderPolicy& policy,
                           ObjectWindows* objectWindows);
// Opens the input named by name with options as gOptions, runs read and
// closes the input; an allocation failure is STATUS_NO_MEMORY.
FilterStatus OpenAndRead(const char* name, FilterOptions* options, const std::function<FilterStatus()>& read);

// Makes a pen, brush, font or palette current.
void ApplyGdiObject(Reader& reader, const GdiRecord& record);

// The frame of a metafile that set no window: its placeable header's box,
// else the bounds of the objects read, else (nothing drawn) resetFrame.
FrameBox FrameWithoutWindow(const Reader& reader, const FrameBox& resetFrame);

// Handlers: parameters in record order through the reader's cursor.

FilterStatus ReadCreateRegionRecord(Reader& reader);
FilterStatus ReadSelectObjectRecord(Reader& reader);
FilterStatus ReadSetTextColorRecord(Reader& reader);
FilterStatus ReadSetBkColorRecord(Reader& reader);
FilterStatus ReadSetBkModeRecord(Reader& reader);
FilterStatus ReadSetPolyFillModeRecord(Reader& reader);
FilterStatus ReadSetTextAlignRecord(Reader& reader);
FilterStatus ReadSetRop2Record(Reader& reader);
FilterStatus ReadSetTextCharExtraRecord(Reader& reader);
FilterStatus ReadSaveDcRecord(Reader& reader);
FilterStatus ReadRestoreDcRecord(Reader& reader);
FilterStatus ReadIntersectClipRectRecord(Reader& reader);
FilterStatus ReadSetWindowOrgRecord(Reader& reader);
FilterStatus ReadSetWindowExtRecord(Reader& reader);

FilterStatus ReadArcRecord(Reader& reader);
FilterStatus ReadChordRecord(Reader& reader);
FilterStatus ReadPieRecord(Reader& reader);
FilterStatus ReadEllipseRecord(Reader& reader);
FilterStatus ReadLineToRecord(Reader& reader);
FilterStatus ReadRectangleRecord(Reader& reader);
FilterStatus ReadRoundRectRecord(Reader& reader);
FilterStatus ReadPatBltRecord(Reader& reader);
FilterStatus ReadPolylineRecord(Reader& reader);
FilterStatus ReadPolygonRecord(Reader& reader);
FilterStatus ReadPolyPolygonRecord(Reader& reader);
FilterStatus ReadTextOutRecord(Reader& reader);
FilterStatus ReadExtTextOutRecord(Reader& reader);
FilterStatus ReadDrawTextRecord(Reader& reader);
FilterStatus ReadEscapeRecord(Reader& reader);

FilterStatus ReadDibBitBltRecord(Reader& reader);
FilterStatus ReadDibStretchBltRecord(Reader& reader);
FilterStatus ReadSetDibitsToDeviceRecord(Reader& reader);
FilterStatus ReadStretchDibitsRecord(Reader& reader);

}  // namespace kvr::shapes2::wmf2
