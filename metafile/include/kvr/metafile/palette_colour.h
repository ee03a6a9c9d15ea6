// Colours given as an index into the logical palette, shared by the metafile
// readers.
#pragma once

#include <cstdint>
#include <span>

namespace kvr {

// The high byte of a COLORREF that names a palette entry by its low word.
constexpr uint32_t COLORREF_PALETTE_INDEX = 0x01000000;

// A COLORREF as it is drawn: a palette index (0x01000000 | index) becomes the
// colour of that entry of the palette selected at that moment (entries of
// four bytes: red, green, blue, flags), or black when there is no such entry.
// Any other value stands as it is.
uint32_t ResolvePaletteColour(uint32_t colorRef, std::span<const uint8_t> paletteEntries);

}  // namespace kvr
