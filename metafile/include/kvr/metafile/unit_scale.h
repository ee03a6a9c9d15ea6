// The factor that takes a metafile's coordinates into a format whose unit
// is fixed (WPG's 1/1200 inch, SDW's 1/1440), for the exports that write
// such formats.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kvr {

// Format units per metafile unit: the format's units per inch over the
// metafile's, made smaller when the drawing's span (in metafile units)
// would pass the 16-bit range, so that the drawing stays whole though its
// size is lost.
inline double FittedUnitScale(uint16_t formatUnitsPerInch, uint16_t metafileUnitsPerInch, uint32_t span) {
    constexpr double kMost = INT16_MAX;
    const double scale = static_cast<double>(formatUnitsPerInch) / std::max<uint16_t>(metafileUnitsPerInch, 1);
    return span * scale > kMost ? kMost / span : scale;
}

}  // namespace kvr
