// The first metafile reader's drawing state and its record handlers. The
// record loop, object table, saved-state stack and window mapping come from
// the shared reader core; this reader adds its object records, its attribute
// indexes and the handlers that turn records into export nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/logfont.h"
#include "kvr/metafile/frame_bounds.h"
#include "kvr/metafile/gdi_state.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvr/metafile/text_position.h"
#include "kvr/metafile/window_mapping.h"
#include "kvrfilter.h"

namespace kvr::wmf {

// Object records: the record parameters, with the changes the handlers note.
struct PenObject {
    uint16_t style = 0;
    int16_t widthX = 1;
    int16_t widthY = 1;
    uint32_t color = 0;
};

enum BrushStyle : uint16_t {
    BRUSH_SOLID = 0,
    BRUSH_HOLLOW = 1,
    BRUSH_HATCHED = 2,
    BRUSH_PATTERN = 3,
    BRUSH_DIB_PATTERN = 5,
};

struct BrushObject {
    uint16_t style = BRUSH_SOLID;
    uint32_t color = 0x00FFFFFF;  // COLORREF; unused by the pattern styles
    uint16_t hatchOrUsage = 0;    // hatch index for style 2, usage for a DIB pattern
    // Pattern styles: a packed DIB (information header, palette, bits).
    std::vector<uint8_t> patternDib;
};

// A font object is the LOGFONT record as read.
using FontObject = LogFont;

struct PaletteObject {
    uint16_t first = 0;
    uint16_t count = 0;
    std::vector<uint8_t> entries;  // count x 4 bytes
};

using GdiRecord = std::variant<PenObject, BrushObject, FontObject, PaletteObject>;

struct SavedDCState {
    PenObject pen;
    BrushObject brush;
    FontObject font;
    std::optional<PaletteObject> palette;
    Window window;
};

// Row indexes of the attributes in force; 0 (the placeholder row) at first.
struct CurrentAttributes {
    uint16_t pen = 0, brush = 0, font = 0, textColor = 0, backgroundColor = 0;
    uint16_t backgroundMode = 0, textAlign = 0, rasterOp = 0, charSpacing = 0;
};

struct Reader {
    Reader(MetafileStream& input, const FilterOptions* options, ExportPage& page, AttributeChains& chains)
        : input(input), options(options), page(page), chains(chains) {}

    MetafileStream& input;
    const FilterOptions* options;
    ExportPage& page;
    AttributeChains& chains;

    GdiObjectTable<GdiRecord> objects;
    SavedStateStack<SavedDCState> savedStates;
    WindowMapping window;
    PenObject pen;
    BrushObject brush;
    FontObject font;  // the default font until one is selected
    std::optional<PaletteObject> palette;
    CurrentAttributes current;
    uint16_t textAlignFlags = 0;  // as SetTextAlign gave them
    RecordPoint position;
    DrawingBounds drawn;  // in record coordinates, for a metafile without a window

    ParameterCursor& params() { return input.params(); }

    // Appends a node of the kind with the units flag and widens the drawing's
    // bounds by it; the node stays valid until the next node is appended.
    ExportNode& AppendNode(ExportKind kind, NodeData data, std::vector<uint16_t> attributes);
    // A COLORREF through the palette selected now.
    uint32_t DrawnColour(uint32_t colorRef) const;
    // Looks the record up in the attribute table, adding it when new, and
    // makes the row current: 0, or 64 when the table takes no more rows.
    FilterStatus SetAttribute(uint16_t& current, AttributeType type, AttributeData record);

    void MapBox(Box16& box) const { window.MapBox(box.x0, box.y0, box.x1, box.y1); }
};

// 16-bit coordinate sums wrap as the records' word arithmetic does.
inline int16_t Sum16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

// A size and a position as records store them: height, width, y, x.
struct RecordArea {
    int16_t height = 0, width = 0, y = 0, x = 0;
};
inline RecordArea ReadArea(ParameterCursor& p) {
    RecordArea area;
    area.height = p.S16();
    area.width = p.S16();
    area.y = p.S16();
    area.x = p.S16();
    return area;
}

// Makes a pen, brush, font or palette current and records its attribute.
FilterStatus ApplyGdiObject(Reader& reader, const GdiRecord& record);

// Text drawn before any font is selected takes the default font: makes the
// reader's font (the default until a font is selected) current when no font
// row is. 0, or 64 when the table takes no more rows.
FilterStatus SelectFontForText(Reader& reader);

// The character box of the current font: 8 x 8 without one.
void AverageCharSize(const Reader& reader, int16_t& width, int16_t& height);

// Handlers: parameters in record order through the reader's cursor.
FilterStatus ReadIgnoredRecord(Reader& reader);
FilterStatus ReadEndRecord(Reader& reader);

FilterStatus ReadCreatePenIndirectRecord(Reader& reader);
FilterStatus ReadCreateBrushIndirectRecord(Reader& reader);
FilterStatus ReadCreateFontIndirectRecord(Reader& reader);
FilterStatus ReadCreatePaletteRecord(Reader& reader);
FilterStatus ReadCreatePatternBrushRecord(Reader& reader);
FilterStatus ReadCreateDibPatternBrushRecord(Reader& reader);
FilterStatus ReadSelectObjectRecord(Reader& reader);
FilterStatus ReadSelectPaletteRecord(Reader& reader);
FilterStatus ReadDeleteObjectRecord(Reader& reader);
FilterStatus ReadSetTextColorRecord(Reader& reader);
FilterStatus ReadSetBkColorRecord(Reader& reader);
FilterStatus ReadSetBkModeRecord(Reader& reader);
FilterStatus ReadSetTextAlignRecord(Reader& reader);
FilterStatus ReadSetRop2Record(Reader& reader);
FilterStatus ReadSetTextCharExtraRecord(Reader& reader);
FilterStatus ReadSaveDcRecord(Reader& reader);
FilterStatus ReadRestoreDcRecord(Reader& reader);
FilterStatus ReadSetWindowOrgRecord(Reader& reader);
FilterStatus ReadSetWindowExtRecord(Reader& reader);

FilterStatus ReadArcRecord(Reader& reader);
FilterStatus ReadChordRecord(Reader& reader);
FilterStatus ReadPieRecord(Reader& reader);
FilterStatus ReadEllipseRecord(Reader& reader);
FilterStatus ReadMoveToRecord(Reader& reader);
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

FilterStatus ReadOldBitBltRecord(Reader& reader);
FilterStatus ReadDibBitBltRecord(Reader& reader);
FilterStatus ReadDibStretchBltRecord(Reader& reader);
FilterStatus ReadSetDibitsToDeviceRecord(Reader& reader);
FilterStatus ReadStretchDibitsRecord(Reader& reader);

}  // namespace kvr::wmf
