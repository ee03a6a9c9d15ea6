// The colour palette of a WPG conversion.
#include "palette.h"

namespace kvr::wpg {

std::array<PaletteEntry, 256> gWpgPalette;

namespace {

// Takes red first, while PaletteEntry stores blue first; the braces do the exchange.
PaletteEntry Rgb(uint8_t r, uint8_t g, uint8_t b) { return {b, g, r, 0}; }

// Entries 0 to 15 are the basic colours, 16 to 31 the greys, and nine wheels of 24 fill 32 to 247.
std::array<PaletteEntry, 256> BuildDefaultPalette() {
    std::array<PaletteEntry, 256> p{};
    const uint8_t basic[16][3] = {{0, 0, 0},       {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                  {255, 0, 0},     {255, 0, 255}, {127, 127, 0}, {255, 255, 255},
                                  {127, 127, 127}, {0, 0, 127},   {0, 127, 0},   {0, 127, 127},
                                  {127, 0, 0},     {127, 0, 127}, {255, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) p[i] = Rgb(basic[i][0], basic[i][1], basic[i][2]);
    const uint8_t greys[16] = {0x00, 0x14, 0x20, 0x2C, 0x38, 0x45, 0x51, 0x61,
                               0x71, 0x82, 0x92, 0xA2, 0xB6, 0xCB, 0xE3, 0xFF};
    for (int i = 0; i < 16; ++i) p[16 + i] = Rgb(greys[i], greys[i], greys[i]);
    // Each wheel runs from blue over magenta, red, yellow and green to cyan
    // by five levels lo < m1 < m2 < m3 < hi.
    const uint8_t levels[9][5] = {
        {0x00, 0x41, 0x7D, 0xBE, 0xFF}, {0x7D, 0x9E, 0xBE, 0xDF, 0xFF}, {0xB6, 0xC7, 0xDB, 0xEB, 0xFF},
        {0x00, 0x1C, 0x38, 0x55, 0x71}, {0x38, 0x45, 0x55, 0x61, 0x71}, {0x51, 0x59, 0x61, 0x69, 0x71},
        {0x00, 0x10, 0x20, 0x30, 0x41}, {0x20, 0x28, 0x30, 0x38, 0x41}, {0x2C, 0x30, 0x34, 0x3C, 0x41}};
    for (int w = 0; w < 9; ++w) {
        const uint8_t lo = levels[w][0], hi = levels[w][4];
        // Both lists have four of the five levels: up stops short of hi and down short of lo. Each
        // leg of a wheel thus ends one step before the next begins, and no corner colour appears
        // twice. In the first wheel entry 35 is (0xBE, 0, 0xFF) and entry 36 the full magenta.
        const uint8_t up[4] = {levels[w][0], levels[w][1], levels[w][2], levels[w][3]};
        const uint8_t down[4] = {levels[w][4], levels[w][3], levels[w][2], levels[w][1]};
        PaletteEntry* e = &p[32 + 24 * w];
        for (int i = 0; i < 4; ++i) *e++ = Rgb(up[i], lo, hi);
        for (int i = 0; i < 4; ++i) *e++ = Rgb(hi, lo, down[i]);
        for (int i = 0; i < 4; ++i) *e++ = Rgb(hi, up[i], lo);
        for (int i = 0; i < 4; ++i) *e++ = Rgb(down[i], hi, lo);
        for (int i = 0; i < 4; ++i) *e++ = Rgb(lo, hi, up[i]);
        for (int i = 0; i < 4; ++i) *e++ = Rgb(lo, down[i], hi);
    }
    // Entry 96 is the green corner of the third wheel (80 + 16), which the loop has set to (0xB6,
    // 0xFF, 0xB6); it must be replaced after the loop.
    p[96] = Rgb(0xB6, 0xDF, 0xB6);
    return p;  // 248-255 stay black
}

}  // namespace

const std::array<PaletteEntry, 256>& DefaultWpgPalette() {
    static const std::array<PaletteEntry, 256> palette = BuildDefaultPalette();
    return palette;
}

// A copy, so that colour map records change the working palette and leave the default table whole
// for the next conversion.
void ResetWpgPalette() { gWpgPalette = DefaultWpgPalette(); }

// A byte index cannot pass the 256 entries. The default entry 1, pure blue, gives 0x00FF0000.
uint32_t WpgColorToRgb(uint8_t index) {
    const PaletteEntry& e = gWpgPalette[index];
    return uint32_t{e.red} | uint32_t{e.green} << 8 | uint32_t{e.blue} << 16;
}

}  // namespace kvr::wpg
