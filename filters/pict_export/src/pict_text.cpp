// Labels: fonts, styles, sizes and characters.
#include "kvr/pict_export/pict_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kvr/metafile/numeric.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

using namespace pict;
using namespace shapes2;

namespace {

bool SameFaceIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b)) return false;
    }
    return *a == *b;
}

void CallFontProc(uint16_t code, void* data) {
    if (gPict.options && gPict.options->fontProc) gPict.options->fontProc(code, 0, data);
}

constexpr uint16_t FONT_FACE = 0;
constexpr uint16_t FONT_STYLE = 1;
constexpr uint16_t FONT_NUMBER = 2;
constexpr uint16_t FONT_LABEL_FACE = 4;

// Text opcodes end on a word boundary: a pad byte after an odd data length.
FilterStatus WriteCharacters(const std::string& characters, size_t from, size_t count, uint32_t dataBefore) {
    EmitPictByte(static_cast<uint8_t>(count));
    EmitPictBytes(characters.data() + from, static_cast<uint32_t>(count));
    return EmitPictPad(dataBefore + 1 + static_cast<uint32_t>(count));
}

}  // namespace

void MapFaceToMacFont(char (&name)[kFontNameBufferSize], uint16_t& number) {
    number = 1;
    for (const MacFont& row : gMacFontTable) {
        if (SameFaceIgnoringCase(name, row.windowsFace)) {
            std::strncpy(name, row.macName, kFontNameBufferSize - 1);
            number = row.number;
            break;
        }
    }
    CallFontProc(FONT_FACE, name);
    name[kFontNameBufferSize - 1] = 0;  // whatever the callback left
    CallFontProc(FONT_NUMBER, &number);
}

FilterStatus WritePictFontName(const std::optional<std::string>& face) {
    char name[kFontNameBufferSize] = {};
    uint16_t number = 0;
    if (face) {
        std::strncpy(name, face->c_str(), kFontNameBufferSize - 1);
        MapFaceToMacFont(name, number);
    }
    if (name[0] == 0) {
        std::strcpy(name, "system");
        number = 0;
    }
    const uint8_t length = static_cast<uint8_t>(std::strlen(name));
    EmitPictOpcode(OP_FONT_NAME);
    EmitPictWord(static_cast<uint16_t>(length + kFontNameFixedSize));
    EmitPictWord(number);
    EmitPictByte(length);
    EmitPictBytes(name, length);
    EmitPictPad(kFontNameFixedSize + length + 2);
    EmitPictOpcode(OP_TX_FONT);
    return EmitPictWord(number);
}

FilterStatus WritePictTxFace(uint8_t style) {
    // Bold 0x01 and italic 0x02 are QuickDraw's too; underline 0x08 is
    // QuickDraw's 0x04, and strike-out 0x04 has no QuickDraw style.
    uint8_t face = static_cast<uint8_t>((style & 0xF3) | ((style & 0x08) ? 0x04 : 0));
    CallFontProc(FONT_STYLE, &face);
    EmitPictOpcode(OP_TX_FACE);
    EmitPictByte(face);
    return EmitPictByte(0);
}

FilterStatus WritePictTxSize(int16_t size) {
    EmitPictOpcode(OP_TX_SIZE);
    return EmitPictWord(static_cast<uint16_t>(size));
}

void AnsiToMacChars(std::string& characters) {
    for (char& c : characters) c = static_cast<char>(gAnsiToMacTable[static_cast<uint8_t>(c)]);
}

void AdjustTextOrigin(Point16& point, const Box16& box, uint8_t alignment, int16_t height) {
    const int32_t aw = std::abs(int32_t{box.x1} - box.x0);
    const int32_t ah = std::abs(int32_t{box.y1} - box.y0);
    int32_t x = point.x, y = point.y;
    const uint8_t code = alignment & 0x0F;
    const int32_t column = code & 0x03;  // 1 centre, 2 right
    const int32_t row = code & 0x0C;     // 4 middle, 8 bottom
    if (column != 3 && row != 0x0C) {
        const int32_t dx = column == 1 ? aw / 2 : column == 2 ? aw : 0;
        const int32_t dy = row == 4 ? ah / 2 : row == 8 ? ah : 0;
        if (dx > 0) x -= dx;
        y -= dy;
    }
    // From the top of the text to its baseline: the scaled height in model units.
    y += TruncToInt32(static_cast<double>(std::abs(int32_t{height}) * gPict.yScale));
    point = {ClampToInt16(x), ClampToInt16(y)};
}

FilterStatus WritePictLabel(ShapeObject& object, const WalkVariant&) {
    if (object.text.empty()) return STATUS_OK;
    const ObjectScaleFactors group = ObjectScale(object);
    const float s = std::max(group.x, group.y);
    object.charWidth = ScaleX(object.charWidth);
    object.charHeight = ScaleY(object.charHeight);
    const int32_t length = static_cast<int32_t>(object.text.size());
    const int32_t upper = static_cast<int32_t>(
        std::count_if(object.text.begin(), object.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    const int32_t height = std::abs(int32_t{object.charHeight});
    const int32_t width = std::abs(int32_t{object.charWidth});
    const int32_t charWidth = std::max<int32_t>(height != 0 ? static_cast<int32_t>(height * 0.425f) : width, 1);
    const int64_t characters = int64_t{upper / 4} + length;
    const int32_t textWidth = TruncToInt32(static_cast<double>(static_cast<float>(characters * charWidth) * s));
    const int16_t fontSize = ClampToInt16(std::max(height, width));

    SetPictPenSize(0, 0);
    object.box = {
        ClampToInt16(int32_t{object.box.x0} - object.originX), ClampToInt16(int32_t{object.box.y0} - object.originY),
        ClampToInt16(int32_t{object.box.x1} - object.originX), ClampToInt16(int32_t{object.box.y1} - object.originY)};
    TransformBox(object.box, object);
    SetPictForeColor(object.penColor);
    WritePictFontName(object.faceName);
    WritePictTxFace(object.penStyle);
    WritePictTxSize(fontSize);
    Point16 point{0, 0};
    TransformPoint(point, object);
    AdjustTextOrigin(point, object.box, object.alignment, object.charHeight);

    if (gPict.options && gPict.options->fontProc) {
        // The host takes the characters as they are; it is told the face first.
        if (object.faceName) {
            std::string face = *object.faceName;
            CallFontProc(FONT_LABEL_FACE, face.data());
        }
    } else {
        AnsiToMacChars(object.text);
    }
    // One opcode counts at most 255 characters: a longer label goes on in
    // further LongText opcodes, each placed where the estimated width of the
    // characters before it ends.
    const double advance = static_cast<double>(charWidth) * s * gPict.xScale;
    for (size_t from = 0; from < object.text.size(); from += kTextMaxChars) {
        const size_t count = std::min<size_t>(object.text.size() - from, kTextMaxChars);
        EmitPictOpcode(OP_LONG_TEXT);
        WritePictPoint(point.x + TruncToInt32(static_cast<double>(from) * advance), point.y);
        WriteCharacters(object.text, from, count, kPointSize);
    }
    std::string().swap(object.text);
    // The area of the text in model units, as the point is: the size and
    // width were scaled to PICT units above.
    object.box.y0 = ClampToInt16(int32_t{point.y} - TruncToInt32(static_cast<double>(fontSize) * gPict.yScale));
    object.box.y1 = ClampToInt16(int32_t{point.y} + TruncToInt32(2.0 * gPict.yScale));
    object.box.x1 = ClampToInt16(int32_t{point.x} + TruncToInt32(static_cast<double>(textWidth) * gPict.xScale));
    return gPict.status;
}

}  // namespace kvr::pict_export
