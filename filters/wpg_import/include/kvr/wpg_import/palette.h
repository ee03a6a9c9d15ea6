// The colour palette of a WPG conversion: 256 entries that colour-map
// records change, starting from the default table.
#pragma once

#include <array>
#include <cstdint>

namespace kvr::wpg {

struct PaletteEntry {
    uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

extern std::array<PaletteEntry, 256> gWpgPalette;

// The default table, as the format's readers draw a file without a colour
// map: 16 basic colours, 16 greys, hue wheels and 8 blacks.
const std::array<PaletteEntry, 256>& DefaultWpgPalette();
void ResetWpgPalette();

// The COLORREF (red in the low byte) of an entry.
uint32_t WpgColorToRgb(uint8_t index);

}  // namespace kvr::wpg
