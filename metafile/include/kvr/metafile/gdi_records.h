// The object records a metafile creates (pens, brushes, fonts, palettes) as
// every reader keeps them in its object table, and the record parameters
// they are read from.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "kvr/frame/logfont.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvrfilter.h"

namespace kvr {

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
    uint32_t color = 0x00FFFFFF;  // COLORREF; 0 for the pattern styles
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

// The stock objects a device context holds before a metafile selects its
// own, and again after a RestoreDC to that state: Windows' black cosmetic
// pen (solid, width 0: one device pixel) and its white brush. The system
// font is DefaultFont (default_font.h).
inline constexpr PenObject kStockPen{0, 0, 0, 0};
inline const BrushObject kStockBrush{};

// SetPolyFillMode's modes; a device context starts in alternate mode.
constexpr uint16_t POLY_FILL_ALTERNATE = 1;
constexpr uint16_t POLY_FILL_WINDING = 2;

// A COLORREF as drawn with the palette selected now (none: indexes are black).
uint32_t DrawnColour(uint32_t colorRef, const std::optional<PaletteObject>& palette);

// CreatePenIndirect: style (its low byte; inside-frame becomes solid), width
// x, width y (0 takes width x), COLORREF.
PenObject ReadPenRecord(ParameterCursor& p);
// CreateBrushIndirect: style, COLORREF, hatch index (hatched brushes only).
BrushObject ReadBrushRecord(ParameterCursor& p);
// CreateFontIndirect: the LOGFONT, its face name up to the record's end.
// 0, or 350 when the record is shorter than the fixed fields.
FilterStatus ReadFontRecord(ParameterCursor& p, FontObject& font);
// CreatePalette: first entry, count, count entries. 0 or 350.
FilterStatus ReadPaletteRecord(ParameterCursor& p, PaletteObject& palette);
// CreatePatternBrush: the bitmap head is replaced by an 8 x 8 one-bit
// pattern of the record's bits. A monochrome device bitmap has no colours
// of its own: GDI draws its 0 bits in the text colour and its 1 bits in the
// background colour, color0 and color1 (COLORREFs).
BrushObject ReadPatternBrushRecord(ParameterCursor& p, uint32_t color0, uint32_t color1);
// CreateDIBPatternBrush: style, usage, then a packed DIB, which keeps its
// own colour table at every bit depth. 0 or the DIB's status.
FilterStatus ReadDibPatternBrushRecord(ParameterCursor& p, BrushObject& brush);

}  // namespace kvr
