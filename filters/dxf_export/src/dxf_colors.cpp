// Windows colours, pens and fonts as DXF sees them.
#include "kvr/dxf_export/dxf_colors.h"

namespace kvr {

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Each channel moved to the level the table uses: 0, 0x80 or 0xFF. Values
// from 0xC1 to 0xE0 lie between levels and stay as they are.
uint32_t QuantiseChannel(uint32_t v) {
    if (v <= 0x40) return 0;
    if (v <= 0xC0) return 0x80;
    if (v > 0xE0) return 0xFF;
    return v;
}

}  // namespace

const std::array<uint32_t, 16> gDxfColorTable = {
    Rgb(0, 0, 0),     Rgb(255, 0, 0), Rgb(255, 255, 0),   Rgb(0, 255, 0),     Rgb(0, 255, 255), Rgb(0, 0, 255),
    Rgb(255, 0, 255), Rgb(0, 0, 0),   Rgb(255, 255, 255), Rgb(128, 0, 0),     Rgb(128, 128, 0), Rgb(0, 128, 0),
    Rgb(0, 128, 128), Rgb(0, 0, 128), Rgb(128, 0, 128),   Rgb(255, 255, 255),
};

uint16_t RgbToDxfColor(uint32_t colorRef) {
    for (uint16_t i = 0; i < gDxfColorTable.size(); ++i) {
        if (gDxfColorTable[i] == colorRef) return i;
    }
    const uint32_t r = QuantiseChannel(colorRef & 0xFF);
    const uint32_t g = QuantiseChannel((colorRef >> 8) & 0xFF);
    const uint32_t b = QuantiseChannel((colorRef >> 16) & 0xFF);
    // Index 0 is black as given; a quantised black is colour 7.
    for (uint16_t i = 1; i < gDxfColorTable.size(); ++i) {
        if (gDxfColorTable[i] == Rgb(r, g, b)) return i;
    }
    if (r == 0xFF && g == 0xFF) return 2;
    if (r == 0xFF && b == 0xFF) return 6;
    if (g == 0xFF && b == 0xFF) return 4;
    if (r == 0xFF) return 1;
    if (g == 0xFF) return 3;
    if (b == 0xFF) return 5;
    if (r == 0x80 && g == 0x80) return 10;
    if (r == 0x80 && b == 0x80) return 14;
    if (g == 0x80 && b == 0x80) return 12;
    if (r == 0x80) return 9;
    if (g == 0x80) return 11;
    if (b == 0x80) return 13;
    return 15;
}

uint32_t ColorRefFromBgr(const std::array<uint8_t, 4>& bgr) { return Rgb(bgr[2], bgr[1], bgr[0]); }
uint32_t ColorRefFromBgr(const ColorAttribute& color) { return Rgb(color.red, color.green, color.blue); }

const char* DxfLinetypeName(uint16_t penStyle) {
    static constexpr const char* kNames[] = {"CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DIVIDE"};
    return penStyle < 5 ? kNames[penStyle] : "CONTINUOUS";
}

const char* DxfTextStyleName(DxfTextStyle style) {
    static constexpr const char* kNames[DXF_TEXT_STYLE_COUNT] = {"STANDARD", "ROMAND", "ROMANC", "ITALICC", "SCRIPTS"};
    return kNames[style];
}

const char* DxfTextStyleFontFile(DxfTextStyle style) {
    static constexpr const char* kFiles[DXF_TEXT_STYLE_COUNT] = {"txt", "romand", "romanc", "italicc", "scripts"};
    return kFiles[style];
}

DxfTextStyle ClassifyDxfTextStyle(const FontAttribute& font) {
    const bool italic = font.styleBits & FONT_ITALIC;
    const bool bold = font.styleBits & FONT_BOLD;
    switch (font.pitchAndFamily) {
        case 0x10: return italic ? DXF_STYLE_ITALICC : DXF_STYLE_ROMANC;                              // roman
        case 0x30: return italic ? DXF_STYLE_ITALICC : bold ? DXF_STYLE_ROMAND : DXF_STYLE_STANDARD;  // modern
        case 0x40: return DXF_STYLE_SCRIPTS;                                                          // script
        default: return DXF_STYLE_STANDARD;
    }
}

}  // namespace kvr
