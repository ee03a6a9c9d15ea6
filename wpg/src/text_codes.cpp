// The text data of the second graphics-text form.
#include "kvr/wpg/text_codes.h"

#include "kvr/frame/byte_order.h"

namespace kvr::wpg {

namespace {

// Steps through the text one code at a time and hands the visitor the character runs, the
// attributes switched on, and the font and colour changes. The index at stands on the first byte
// of a code, and both offsets here count from that byte. Each pass advances by one byte or more,
// so the loop ends.
constexpr size_t kFontByteOffset = 32;
constexpr size_t kColorByteOffset = 5;

bool Printable(uint8_t c) { return c >= 0x20 && c <= 0x7F; }
bool InRun(uint8_t c) { return Printable(c) || c == 0x0A || c == 0x0D; }

// The length of the fixed-length code at its first byte, or 0 when the byte
// starts no fixed-length code.
size_t FixedLength(uint8_t code) {
    switch (code) {
        case 0x0A:
        case 0x0B:
        case 0x80:
        case 0x90: return 1;
        case 0xC0: return 4;
        case 0xC1: return 9;
        case 0xC2: return 11;
        case 0xC3:
        case 0xC4: return 3;
        case 0xC6: return 6;
        default: return 0;
    }
}

}  // namespace

void WalkWpgText(std::span<const uint8_t> text, WpgTextVisitor& visitor) {
    size_t at = 0;
    while (at < text.size()) {
        const uint8_t code = text[at];
        const size_t left = text.size() - at;
        if (Printable(code)) {
            size_t end = at;
            while (end < text.size() && InRun(text[end])) ++end;
            visitor.Characters(text.subspan(at, end - at));
            at = end;
            continue;
        }
        size_t length = FixedLength(code);
        if (code == 0xD1) {
            // The length word lies in bytes 2 and 3 of the code, so four bytes must be present
            // before it is read.
            if (left < 4) return;
            length = size_t{GetU16(&text[at + 2])} + 4;
        } else if (length == 0) {
            length = 1;
        }
        if (length > left) return;
        if (code == 0xC3) visitor.AttributeOn(text[at + 1]);
        if (code == 0xD1) {
            const uint8_t subfunction = text[at + 1];
            // A length word of 32 gives a 36-byte code that holds offset 32; with 28 the code is
            // 32 bytes long and no font is reported.
            if (subfunction == 1 && kFontByteOffset < length) visitor.FontChange(text[at + kFontByteOffset]);
            if (subfunction == 2 && kColorByteOffset < length) visitor.ColorChange(text[at + kColorByteOffset]);
        }
        at += length;
    }
}

}  // namespace kvr::wpg
