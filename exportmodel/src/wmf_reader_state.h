// The first metafile reader's drawing state and its record handlers. The
// record loop, object table, saved-state stack and window mapping come from
// the shared reader core; this reader adds its object records, its attribute
// indexes and the handlers that turn records into export nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "kvr/exportmodel/export_model.h"
#include "kvr/frame/logfont.h"
#include "kvr/metafile/frame_bounds.h"
#include "kvr/metafile/gdi_records.h"
#include "kvr/metafile/gdi_state.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvr/metafile/polygon_rings.h"
#include "kvr/metafile/record_fields.h"
#include "kvr/metafile/text_position.h"
#include "kvr/metafile/window_mapping.h"
#include "kvrfilter.h"

namespace kvr::wmf {

struct SavedDCState {
    PenObject pen;
    BrushObject brush;
    FontObject font;
    std::optional<PaletteObject> palette;
    Window window;
    uint16_t polyFillMode = POLY_FILL_ALTERNATE;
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
    PenObject pen = kStockPen;
    BrushObject brush = kStockBrush;
    FontObject font;  // the default font until one is selected
    std::optional<PaletteObject> palette;
    CurrentAttributes current;
    uint16_t textAlignFlags = 0;  // as SetTextAlign gave them
    uint16_t polyFillMode = POLY_FILL_ALTERNATE;
    Point16 position;
    DrawingBounds drawn;  // in record coordinates, for a metafile without a window

    ParameterCursor& params() { return input.params(); }
    // The colours a monochrome pattern brush takes for its 0 and 1 bits.
    std::pair<uint32_t, uint32_t> MonochromePatternColors() const;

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

// Makes a pen, brush, font or palette current and records its attribute.
FilterStatus ApplyGdiObject(Reader& reader, const GdiRecord& record);

// Shapes drawn before a pen or a brush is selected take the device
// context's stock pen and brush: makes the reader's pen and brush (the stock
// ones until others are selected) current where no row is. 0, or 64 when
// the table takes no more rows.
FilterStatus SelectPenAndBrushForDrawing(Reader& reader);

// Text drawn before any font is selected takes the default font: makes the
// reader's font (the default until a font is selected) current when no font
// row is. 0, or 64 when the table takes no more rows.
FilterStatus SelectFontForText(Reader& reader);

// The character box of the current font: 8 x 8 without one.
void AverageCharSize(const Reader& reader, int16_t& width, int16_t& height);

// Handlers: parameters in record order through the reader's cursor.

FilterStatus ReadSelectObjectRecord(Reader& reader);
FilterStatus ReadSelectPaletteRecord(Reader& reader);
FilterStatus ReadSetTextColorRecord(Reader& reader);
FilterStatus ReadSetBkColorRecord(Reader& reader);
FilterStatus ReadSetBkModeRecord(Reader& reader);
FilterStatus ReadSetTextAlignRecord(Reader& reader);
FilterStatus ReadSetRop2Record(Reader& reader);
FilterStatus ReadSetTextCharExtraRecord(Reader& reader);
FilterStatus ReadSetPolyFillModeRecord(Reader& reader);
FilterStatus ReadSaveDcRecord(Reader& reader);
FilterStatus ReadRestoreDcRecord(Reader& reader);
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

}  // namespace kvr::wmf
