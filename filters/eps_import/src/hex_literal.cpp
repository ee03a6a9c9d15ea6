#include "kvr/eps_import/hex_literal.h"

#include <algorithm>
#include <cstring>

#include "kvr/eps_import/tokens.h"
#include "kvr/frame/bitmap.h"

namespace kvr::ps {

HexLiteral ScanHexString(std::string_view text, size_t start) {
    HexLiteral literal;
    const size_t close = text.find('>', start + 1);
    if (close == std::string_view::npos) return literal;
    literal.closed = true;
    literal.consumed = close + 1 - start;
    bool lastWasSpace = true;  // drops white space at the start
    uint32_t items = 0;
    for (char c : text.substr(start + 1, close - start - 1)) {
        if (IsPsWhiteSpace(c)) {
            if (!lastWasSpace) {
                literal.text.push_back(' ');
                ++items;
            }
            lastWasSpace = true;
        } else {
            literal.text.push_back(c);
            lastWasSpace = false;
        }
    }
    if (!lastWasSpace) ++items;
    literal.items = static_cast<uint16_t>(items > 0xFFFF ? 0xFFFF : items);
    return literal;
}

void DecodeHexColour(std::string_view text) {
    const size_t firstEnd = std::min(text.find(' '), text.size());
    if (firstEnd > 10 || (firstEnd != 6 && firstEnd != 8)) return;
    size_t at = 0;
    for (int entry = 0; entry < 256 && at < text.size(); ++entry) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view item = text.substr(at, end - at);
        uint8_t* colour = gCurrentDib.colorTable[entry];
        std::memset(colour, 0, 4);
        constexpr int kByteOrder[4] = {2, 1, 0, 3};  // red, green, blue, the fourth byte
        for (size_t pair = 0; pair < 4 && 2 * pair + 2 <= item.size(); ++pair)
            colour[kByteOrder[pair]] = static_cast<uint8_t>(ParseHex(item.substr(2 * pair, 2)));
        at = end + 1;
    }
}

}  // namespace kvr::ps
