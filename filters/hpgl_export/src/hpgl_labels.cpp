// Labels of the HP-GL export: the pen, the anchor by the alignment, slant,
// direction and size, then the characters between LB and the terminator.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/drawmodel/text_runs.h"
#include "kvr/hpgl_export/hpgl_shapes.h"
#include "kvr/shapes2/group_stacks.h"

namespace kvr::hpgl_export {

namespace {

constexpr char LABEL_TERMINATOR = 0x03;  // ETX
constexpr uint8_t LABEL_ITALIC = 0x02;
// 20 degrees, the slant of italic labels.
constexpr double ITALIC_SLANT_RADIANS = 0.34906666666666664;
// Tenths of a degree to radians as the point rotation takes them.
constexpr float TENTHS_TO_RADIANS = 1.0f / 1800.0f;
constexpr float PI_APPROXIMATION = 3.14159f;

// The anchor of the label in its box by the alignment byte: horizontally the
// left, centre or right of the box, vertically its top or half its height
// above it; halves taken toward zero.
Point16 AnchorOf(const Box16& box, uint8_t alignment) {
    int32_t x = box.x0;
    int32_t y = box.y0;
    switch (alignment) {
        case 1:
        case 9:
        case 5: x = (box.x0 + box.x1) / 2; break;
        case 2:
        case 10:
        case 6: x = box.x1; break;
        default: break;
    }
    if (alignment >= 4 && alignment <= 6) y = box.y0 - (box.y1 - box.y0) / 2;
    return Point16{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The label's height through the scales of the open composites, bottom level first.
int32_t ScaledHeight(int16_t height) {
    int32_t scaled = height;
    for (int32_t level = 0; level <= shapes2::gCompDepth; ++level) {
        scaled = static_cast<int32_t>(std::trunc(scaled * shapes2::gComp[static_cast<size_t>(level)].yScale));
    }
    return scaled;
}

// The average advance of a character of a font of the default width, a
// share of the font's height (Arial's and Helvetica's).
constexpr double ADVANCE_PER_HEIGHT = 0.5;
// The smallest share SR writes: its two decimals never round a size to 0.
constexpr double SMALLEST_SHARE = 0.01;

// SL, DI and SR (or SI) of the label. A font of the default width (0) takes
// the width its height implies.
void AddLabelShape(HpglText& text, const ShapeObject& label, size_t count, bool sized) {
    text.Add("SL");
    if (label.penStyle & LABEL_ITALIC) text.Number(std::tan(ITALIC_SLANT_RADIANS));
    text.Add(";DI");
    if (label.rotation != 0) {
        const float angle = static_cast<float>(label.rotation) * TENTHS_TO_RADIANS * PI_APPROXIMATION;
        text.Number(std::cos(angle)).Add(",").Number(std::sin(angle));
    }
    text.Add(";");
    const HpglFrame& scale = gHpgl.scaleWindow;
    const double scaleWidth = std::abs(scale.x1 - scale.x0);
    const double scaleHeight = std::abs(scale.y1 - scale.y0);
    // A scale window without width or height has no relative size: the
    // plotter's default size stands.
    if (!sized || scaleWidth == 0 || scaleHeight == 0) {
        text.Add("SI;");
        return;
    }
    const double boxHeight = std::abs(label.box.y1 - label.box.y0);
    double advance = label.charWidth != 0 ? std::abs(label.box.x1 - label.box.x0) / static_cast<double>(count) : 0;
    if (advance == 0) advance = ADVANCE_PER_HEIGHT * boxHeight;
    double width = std::max(SMALLEST_SHARE, advance / scaleWidth * 100 * 2 / 3);
    double height = std::max(SMALLEST_SHARE, boxHeight / scaleHeight * 100 * 2 / 3);
    // SR's sizes are shares of P2 - P1, whatever SC does: where P2 lay left of
    // or below P1 a positive share would mirror the characters.
    const InputWindow& window = gHpgl.window;
    if (window.p2x < window.p1x) width = -width;
    if (window.p2y < window.p1y) height = -height;
    text.Add("SR").Number(width).Add(",").Number(height).Add(";");
}

// A Text object's strings select the pen of their colour; their characters
// and places are not plotted.
class TextPens : public RunVisitor {
public:
    explicit TextPens(uint32_t color) : color_(color) {}
    FilterStatus Font(uint8_t, uint8_t, int16_t, int16_t) override { return STATUS_OK; }
    void Color(uint32_t colorRef) override { color_ = colorRef; }
    FilterStatus String(int, int16_t, int16_t, const uint8_t*, uint16_t) override { return SelectHpglPen(color_); }

private:
    uint32_t color_;
};

}  // namespace

FilterStatus WriteHpglText(ShapeObject& object, const WalkVariant&) {
    TextRunHeader header;
    FilterStatus status = ReadTextRunHeader(object.runs.block, header);
    TextPens pens(object.penColor);
    for (uint16_t run = 0; status == STATUS_OK && run < header.runCount; ++run) {
        const TextRunRecord record = ReadTextRunRecord(object.runs.block, run);
        if (record.stream == 0 || record.stream > object.runs.streams.size()) continue;
        status = ReadRunStream(object.runs.streams[record.stream - 1], pens);
    }
    object.runs = {};  // written: released as the walk goes
    return status;
}

FilterStatus WriteHpglLabel(ShapeObject& object, const WalkVariant&) {
    // A label without characters has no character width: it draws nothing.
    const size_t count = object.text.size();
    if (count == 0) return STATUS_OK;
    const int32_t height = ScaledHeight(object.charHeight);

    // The label's pen becomes the cached one: the next shape selects its own.
    FilterStatus status = SelectHpglPen(object.penColor);
    if (status != STATUS_OK) return status;
    gHpgl.pen.color = object.penColor;

    const Point16 anchor = AnchorOf(object.box, object.alignment);
    HpglText text;
    text.Add("PA").Point(anchor.x, anchor.y).Add(";").End();
    AddLabelShape(text, object, count, height != 0);
    // The terminator inside the text would end the label and turn the rest
    // into plotter instructions: it is left out.
    std::string characters = std::move(object.text);
    std::erase(characters, LABEL_TERMINATOR);
    text.Add("LB").Add(characters).Add(std::string_view(&LABEL_TERMINATOR, 1)).End();
    return Emit(text);
}

}  // namespace kvr::hpgl_export
