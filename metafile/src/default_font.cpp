#include "kvr/metafile/default_font.h"

namespace kvr {

int16_t DefaultFontHeight(const PlaceableHeader& placeable) {
    if (placeable.key != PLACEABLE_KEY || placeable.unitsPerInch == 0) return DEFAULT_FONT_HEIGHT_UNITS;
    // At most 65535 x 12 / 72 = 10922: a word holds it. Fewer than 6 units to
    // the inch would give 0, which fonts take as "any size": one unit instead.
    const int32_t height = static_cast<int32_t>(placeable.unitsPerInch) * 12 / 72;
    return static_cast<int16_t>(height > 0 ? height : 1);
}

LogFont DefaultFont(const PlaceableHeader& placeable) {
    LogFont font;
    font.height = DefaultFontHeight(placeable);
    return font;
}

}  // namespace kvr
