#include "kvr/metafile/text_position.h"

#include <cstdlib>

namespace kvr {

int32_t EstimatedTextWidth(std::span<const int16_t> widths, size_t count, int16_t averageWidth) {
    if (!widths.empty()) {
        int32_t sum = 0;
        for (int16_t width : widths) sum += width;
        return sum;
    }
    // count is at most a record's 16-bit character count.
    return std::abs(static_cast<int32_t>(averageWidth)) * static_cast<int32_t>(count);
}

Point16 PlaceText(uint16_t alignFlags, Point16 recordPoint, Point16& currentPosition, int32_t width) {
    if (!(alignFlags & TEXT_ALIGN_UPDATE_CP)) return recordPoint;
    Point16 at = currentPosition;
    currentPosition.x = static_cast<int16_t>(static_cast<int64_t>(currentPosition.x) + width);
    return at;
}

}  // namespace kvr
