/*
 * Builds the 256-entry screen palette once, on the first call of GetScreenPalette, and hands out
 * the same constant table from then on. The static colours go to fixed places at both ends, then
 * one running index fills the cube and the greys between them.
 */
#include "kvr/platform/palette.h"

namespace kvr::platform {

namespace {

// Takes red first but stores blue first, the order of PaletteEntry.
constexpr PaletteEntry Rgb(int red, int green, int blue) {
    return PaletteEntry{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 0};
}

std::array<PaletteEntry, 256> BuildScreenPalette() {
    std::array<PaletteEntry, 256> palette{};
    // The static colours a VGA driver reserves, first ten and last ten.
    const PaletteEntry low[10] = {Rgb(0, 0, 0),       Rgb(128, 0, 0),    Rgb(0, 128, 0),   Rgb(128, 128, 0),
                                  Rgb(0, 0, 128),     Rgb(128, 0, 128),  Rgb(0, 128, 128), Rgb(192, 192, 192),
                                  Rgb(192, 220, 192), Rgb(166, 202, 240)};
    const PaletteEntry high[10] = {Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128), Rgb(255, 0, 0),
                                   Rgb(0, 255, 0),     Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),
                                   Rgb(0, 255, 255),   Rgb(255, 255, 255)};
    for (int i = 0; i < 10; ++i) {
        palette[i] = low[i];
        palette[246 + i] = high[i];
    }
    // Blue runs fastest, so a cube colour sits at 10 + 36 * red + 6 * green + blue; the greys rely
    // on index standing at 226 after the loops.
    int index = 10;
    for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
            for (int blue = 0; blue < 6; ++blue) palette[index++] = Rgb(red * 51, green * 51, blue * 51);
    // Twenty greys strictly between black and white, none of them a cube level.
    for (int step = 1; step <= 20; ++step) {
        // Dividing by 21 keeps both ends out: step 1 gives 12 and step 20 gives 242.
        int level = step * 255 / 21;
        palette[index++] = Rgb(level, level, level);
    }
    return palette;
}

}  // namespace

const std::array<PaletteEntry, 256>& GetScreenPalette() {
    static const std::array<PaletteEntry, 256> palette = BuildScreenPalette();
    return palette;
}

}  // namespace kvr::platform
