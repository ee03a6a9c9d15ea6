/*
 * Replaces a palette-index colour reference with the palette's colour and passes other references
 * through unchanged.
 */
#include "kvr/metafile/palette_colour.h"

namespace kvr {

uint32_t ResolvePaletteColour(uint32_t colorRef, std::span<const uint8_t> paletteEntries) {
    if ((colorRef & 0xFF000000) != COLORREF_PALETTE_INDEX) return colorRef;
    // Entries take four bytes, so index 3 starts at byte 12; an index beyond the palette gives
    // black.
    const size_t entry = 4 * static_cast<size_t>(colorRef & 0xFFFF);
    if (entry + 4 > paletteEntries.size()) return 0;
    return static_cast<uint32_t>(paletteEntries[entry]) | (static_cast<uint32_t>(paletteEntries[entry + 1]) << 8) |
           (static_cast<uint32_t>(paletteEntries[entry + 2]) << 16);
}

}  // namespace kvr
