// Windows colours, pens and fonts as DXF sees them: the sixteen DXF colour
// numbers, the line types of the pen styles and the text styles of the fonts.
#pragma once

#include <array>
#include <cstdint>

#include "kvr/exportmodel/export_model.h"

namespace kvr {

// The numbered colours every DXF reader knows (index 0 unused), as COLORREF
// values (red in the low byte). Number 7 draws black on a white sheet and
// white on a black one; 255 is white.
extern const std::array<uint32_t, 256> gDxfColorTable;
constexpr uint16_t DXF_COLOR_BLACK = 7;
constexpr uint16_t DXF_COLOR_WHITE = 255;

// The number of the palette colour nearest to the colour (by distance in
// red, green and blue; the lower number of equals), black taken as 7.
uint16_t RgbToDxfColor(uint32_t colorRef);

// COLORREF of a record holding blue, green, red, 0.
uint32_t ColorRefFromBgr(const std::array<uint8_t, 4>& bgr);
uint32_t ColorRefFromBgr(const ColorAttribute& color);

// The line type of a LOGPEN style: one of the five the LTYPE table defines.
const char* DxfLinetypeName(uint16_t penStyle);

// The text styles, in the order the STYLE table lists them.
enum DxfTextStyle : uint8_t {
    DXF_STYLE_STANDARD,
    DXF_STYLE_ROMAND,
    DXF_STYLE_ROMANC,
    DXF_STYLE_ITALICC,
    DXF_STYLE_SCRIPTS
};
constexpr int DXF_TEXT_STYLE_COUNT = 5;
const char* DxfTextStyleName(DxfTextStyle style);
const char* DxfTextStyleFontFile(DxfTextStyle style);

// A font's style by its family (roman, modern, script) and its bold and
// italic bits.
DxfTextStyle ClassifyDxfTextStyle(const FontAttribute& font);

}  // namespace kvr
