// The palette a 256-colour VGA screen reports.
#pragma once

#include <array>
#include <cstdint>

namespace kvr::platform {

// One colour-table entry as bitmaps store it: blue, green, red, reserved.
struct PaletteEntry {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t reserved;
};

// The screen palette: the twenty static system colours at entries 0-9 and
// 246-255, a 6x6x6 colour cube at 10-225 and a grey ramp at 226-245.
const std::array<PaletteEntry, 256>& GetScreenPalette();

}  // namespace kvr::platform
