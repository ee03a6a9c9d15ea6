// The text opcodes: text state, font names and strings as Labels.
//
// QuickDraw places text by its baseline; a Label's point is the top of its
// text, so the point moves up by the text size (0.9 of it for LongText).
// Characters are Macintosh ones: they are translated to Windows ANSI.
#include <cmath>

#include "kvr/drawmodel/model.h"
#include "kvr/pict/mac_text.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/drawing_state.h"
#include "kvr/pict_import/opcode_handlers.h"
#include "kvr/pict_import/pict_reader.h"
#include "kvr/pict_import/shape_opcodes.h"

namespace kvr::pict_import {

namespace {

// The longest font name the table keeps.
constexpr size_t kFontNameMax = 63;

std::string FontNameOf(uint16_t number) {
    const auto found = gPict.fontTable.find(number);
    if (found != gPict.fontTable.end()) return found->second;
    const char* name = pict::MacFontName(number);
    return name ? name : "";
}

uint8_t MapTextFace(uint8_t face) {
    uint8_t style = 0;
    if (face & 0x01) style |= LABEL_BOLD;
    if (face & 0x02) style |= LABEL_ITALIC;
    if (face & 0x04) style |= LABEL_UNDERLINE;
    return style;
}

// Source modes 3-7 and pattern modes 11-15 draw text in the background colour.
uint32_t TextColour() {
    const uint16_t mode = gPict.textMode;
    return (mode >= 3 && mode <= 7) || (mode >= 11 && mode <= 15) ? gPict.backColour : gPict.foreColour;
}

// The inverting text modes paint the last rectangle in the foreground
// colour first, the text then drawn over it in the background colour.
void PaintInverseTextBackground() {
    const uint16_t mode = gPict.textMode;
    if (!((mode >= 4 && mode <= 6) || (mode >= 12 && mode <= 14))) return;
    const int16_t penH = gPict.penSizeH, penV = gPict.penSizeV;
    gPict.penSizeH = gPict.penSizeV = 1;
    ShapeObject* rect = PaintSameRectangle();
    gPict.penSizeH = penH;
    gPict.penSizeV = penV;
    if (rect) rect->fillColor = gPict.foreColour;
}

// T: the product rounded to single precision, truncated toward zero.
int32_t SingleTrunc(float a, int16_t b) { return static_cast<int32_t>(std::trunc(a * static_cast<float>(b))); }

enum class TextOp { LONG, DH, DV, DHDV };

FilterStatus TextOpcode(TextOp op) {
    PaintInverseTextBackground();
    uint8_t dh = 0, dv = 0, count = 0;
    int32_t x = 0, y = 0;
    uint32_t fixed = 0;  // bytes read before the characters, the count included
    switch (op) {
        case TextOp::LONG: {
            int16_t v = 0, h = 0;
            if (!ReadPoint(v, h) || !ReadU8(count)) return STATUS_READ;
            gPict.textLocH = h;
            gPict.textLocV = v;
            x = h;
            y = static_cast<int32_t>(std::trunc(v + (-0.9 * gPict.textSize)));
            fixed = pict::kPointSize + 1;
            break;
        }
        case TextOp::DH:
        case TextOp::DV:
            if (!ReadU8(op == TextOp::DH ? dh : dv) || !ReadU8(count)) return STATUS_READ;
            fixed = 2;
            break;
        case TextOp::DHDV:
            if (!ReadU8(dh) || !ReadU8(dv) || !ReadU8(count)) return STATUS_READ;
            fixed = 3;
            break;
    }
    if (op != TextOp::LONG) {
        gPict.textLocH = static_cast<int16_t>(gPict.textLocH + dh);
        gPict.textLocV = static_cast<int16_t>(gPict.textLocV + dv);
        x = gPict.textLocH;
        y = int32_t{gPict.textLocV} - gPict.textSize;
    }
    const uint32_t n = PaddedLength(fixed + count) - fixed;
    std::string text(n, '\0');
    if (!ReadBytes(text.data(), n)) return STATUS_READ;
    text.resize(count);
    if (gPict.skipRotatedText && gPict.textAngle != 0) {
        gPict.textAngle = 0;
        return STATUS_OK;
    }
    for (char& c : text) c = static_cast<char>(pict::kMacToAnsiTable[static_cast<uint8_t>(c)]);
    if (op == TextOp::DHDV) text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));

    ShapeObject& label = NewPictObject(KIND_LABEL);
    label.penStyle = MapTextFace(gPict.textFace);
    label.rotation = static_cast<int16_t>(gPict.textAngle * 10);
    label.penColor = TextColour();
    label.text = std::move(text);
    label.faceName = gPict.faceName;
    label.charHeight = static_cast<int16_t>(gPict.textSize);
    label.charWidth = static_cast<int16_t>(gPict.textWidth);
    if (gPict.textAngle != 0) {
        if (op == TextOp::DHDV && gPict.textDrawn) {
            gPict.textCentreH = static_cast<int16_t>(gPict.textCentreH - static_cast<int8_t>(dh));
            gPict.textCentreV = static_cast<int16_t>(gPict.textCentreV - static_cast<int8_t>(dv));
        }
        // The point turns about the centre the comments gave.
        const int16_t ch = gPict.textCentreH, cv = gPict.textCentreV;
        x += ch;
        y += cv;
        const float theta = static_cast<float>(gPict.textAngle * 0.017453277777777776);
        const float c = std::cos(theta), s = std::sin(theta);
        x -= SingleTrunc(c, ch);
        x -= SingleTrunc(s, cv);
        y += SingleTrunc(c, cv);
        y += SingleTrunc(s, ch);
    }
    label.originX = static_cast<int16_t>(x - gPict.originH);
    label.originY = static_cast<int16_t>(y - gPict.originV);
    label.box = {label.originX, label.originY, static_cast<int16_t>(label.originX + gPict.textWidth),
                 static_cast<int16_t>(label.originY + gPict.textSize)};
    gPict.textDrawn = true;
    return STATUS_OK;
}

FilterStatus ReadWord(uint16_t& word, FilterStatus shortStatus) { return ReadU16(word) ? STATUS_OK : shortStatus; }

}  // namespace

FilterStatus TxFont() {
    uint16_t number = 0;
    if (!ReadU16(number)) return STATUS_READ;
    std::string name = FontNameOf(number);
    if (name.empty() || number == gPict.textFont) return STATUS_OK;
    gPict.textFont = number;
    gPict.faceName = std::move(name);
    return STATUS_OK;
}

FilterStatus TxFace() {
    uint8_t face = 0;
    if (!ReadU8(face)) return STATUS_TRUNCATED;
    if (IsVersion2()) {
        uint8_t pad = 0;
        if (!ReadU8(pad)) return STATUS_TRUNCATED;
        face |= pad;
    }
    gPict.textFace = face;
    return STATUS_OK;
}

FilterStatus TxMode() { return ReadWord(gPict.textMode, STATUS_TRUNCATED); }

FilterStatus TxSize() {
    gPict.textWidth = 0;
    return ReadWord(gPict.textSize, STATUS_READ);
}

FilterStatus LongText() { return TextOpcode(TextOp::LONG); }
FilterStatus DhText() { return TextOpcode(TextOp::DH); }
FilterStatus DvText() { return TextOpcode(TextOp::DV); }
FilterStatus DhDvText() { return TextOpcode(TextOp::DHDV); }

FilterStatus FontName() {
    uint16_t length = 0;
    if (!ReadU16(length)) return STATUS_READ;
    // The length counts the font number and the name's length byte.
    if (length < pict::kFontNameFixedSize) return STATUS_BAD_FORMAT;
    const uint32_t size = PaddedLength(length);
    uint16_t number = 0;
    uint8_t nameLength = 0;
    if (!ReadU16(number) || !ReadU8(nameLength)) return STATUS_READ;
    gPict.textFont = number;
    const uint32_t rest = size - pict::kFontNameFixedSize;
    if (rest > BytesLeft()) return STATUS_READ;
    std::string name(rest, '\0');
    if (!ReadBytes(name.data(), rest)) return STATUS_READ;
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    gPict.faceName.reset();
    if (name.empty()) return STATUS_OK;
    gPict.faceName = name;
    gPict.fontTable.try_emplace(number, name.substr(0, kFontNameMax));
    return STATUS_OK;
}

}  // namespace kvr::pict_import
