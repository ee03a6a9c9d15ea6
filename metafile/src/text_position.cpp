/*
 * Works out where text goes: its width, its starting point and the offsets of its characters.
 * PlaceText takes the point from the record or the current position, and StringStart shifts a
 * point for alignment along the slanted baseline.
 */
#include "kvr/metafile/text_position.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "kvr/metafile/numeric.h"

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
    // Only x moves on, so the next string that uses the current position starts where this one
    // ends.
    currentPosition.x = static_cast<int16_t>(static_cast<int64_t>(currentPosition.x) + width);
    return at;
}

std::vector<TextPiece> CharacterPieces(std::string_view text, std::span<const int16_t> widths) {
    std::vector<TextPiece> pieces;
    int32_t advance = 0;
    for (size_t i = 0; i < text.size() && i < widths.size(); ++i) {
        // A space gets no piece but still advances: "a b" with widths 5, 3 and 6 gives pieces at 0
        // and 8.
        if (text[i] != ' ') pieces.push_back({i, advance});
        advance += widths[i];
    }
    return pieces;
}

Point16 AlongBaseline(Point16 start, int32_t distance, int16_t escapement, bool yDown) {
    // Escapement is in tenths of a degree: 900 is a right angle, so distance 100 changes y by 100,
    // or by -100 when y runs down.
    const double angle = escapement * (std::numbers::pi / 1800.0);
    const double dx = distance * std::cos(angle);
    const double dy = distance * std::sin(angle) * (yDown ? -1.0 : 1.0);
    return Point16{ClampToInt16(static_cast<int64_t>(std::lround(start.x + dx))),
                   ClampToInt16(static_cast<int64_t>(std::lround(start.y + dy)))};
}

Point16 StringStart(Point16 at, int32_t width, int horizontalAlignment, int16_t escapement, bool yDown) {
    if (horizontalAlignment == 1) return AlongBaseline(at, -width / 2, escapement, yDown);
    if (horizontalAlignment == 2) return AlongBaseline(at, -width, escapement, yDown);
    return at;
}

}  // namespace kvr
