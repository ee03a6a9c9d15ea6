// Windows colours, pens and fonts as DXF sees them.
#include "kvr/dxf_export/dxf_colors.h"

namespace kvr {

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
constexpr uint32_t Red(uint32_t c) { return c & 0xFF; }
constexpr uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
constexpr uint32_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }

// Numbers 10 to 249: 24 hues 15 degrees apart, each in five brightnesses,
// each of those full and half saturated (mixed half with white).
constexpr uint32_t HueColor(int number) {
    constexpr uint32_t kBrightness[5] = {255, 204, 153, 127, 76};
    const int hue = (number - 10) / 10;  // 0 red, 4 yellow, 8 green, 12 cyan, 16 blue, 20 magenta
    const int variant = (number - 10) % 10;
    const uint32_t brightness = kBrightness[variant / 2];
    const bool pale = variant % 2 == 1;
    // Each channel in quarters of the full value: four steps of 15 degrees
    // rise or fall over a sixty-degree sector.
    auto quarters = [hue](int offset) {
        const int h = (hue + offset) % 24;
        if (h < 4 || h >= 20) return 4;
        if (h < 8) return 8 - h;
        if (h < 16) return 0;
        return h - 16;
    };
    auto channel = [&](int q) { return pale ? brightness * static_cast<uint32_t>(4 + q) / 8 : brightness * q / 4; };
    // Red peaks at hue 0, green at 8 (120 degrees), blue at 16.
    return Rgb(channel(quarters(0)), channel(quarters(16)), channel(quarters(8)));
}

constexpr std::array<uint32_t, 256> MakeColorTable() {
    std::array<uint32_t, 256> t{};
    const uint32_t fixed[10] = {
        Rgb(0, 0, 0),   Rgb(255, 0, 0),   Rgb(255, 255, 0), Rgb(0, 255, 0),     Rgb(0, 255, 255),
        Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(0, 0, 0),     Rgb(128, 128, 128), Rgb(192, 192, 192),
    };
    for (int i = 0; i < 10; ++i) t[i] = fixed[i];
    for (int i = 10; i < 250; ++i) t[i] = HueColor(i);
    const uint32_t greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) t[250 + i] = Rgb(greys[i], greys[i], greys[i]);
    return t;
}

}  // namespace

const std::array<uint32_t, 256> gDxfColorTable = MakeColorTable();

namespace {

uint16_t NearestDxfColor(uint32_t colorRef) {
    const int r = static_cast<int>(Red(colorRef)), g = static_cast<int>(Green(colorRef)),
              b = static_cast<int>(Blue(colorRef));
    uint16_t best = DXF_COLOR_BLACK;
    int bestDistance = r * r + g * g + b * b;  // from 7, black on a white sheet
    for (uint16_t i = 1; i < gDxfColorTable.size(); ++i) {
        if (i == DXF_COLOR_BLACK) continue;
        const uint32_t c = gDxfColorTable[i];
        const int dr = r - static_cast<int>(Red(c)), dg = g - static_cast<int>(Green(c)),
                  db = b - static_cast<int>(Blue(c));
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

uint16_t RgbToDxfColor(uint32_t colorRef) {
    // A drawing uses few colours, each many times: the answers are kept in
    // a small table by a hash of the colour.
    struct Remembered {
        uint32_t colour = 0xFFFFFFFF;  // no COLORREF of the low three bytes
        uint16_t number = 0;
    };
    static std::array<Remembered, 64> remembered;
    const uint32_t colour = colorRef & 0x00FFFFFF;
    Remembered& slot = remembered[(colour * 2654435761u) >> 26];
    if (slot.colour != colour) slot = {colour, NearestDxfColor(colour)};
    return slot.number;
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
