// LB: labels; DT, DI, SI, SR, SL, LO: how they are read and laid out; CP:
// moves by character cells.
#include <cmath>

#include "commands.h"
#include "parameters.h"
#include "shape_builders.h"

namespace kvr::hpgl {

namespace {

// HP-GL's plotter unit is 0.025 mm: 400 units to the centimetre.
constexpr float kUnitsPerCentimetre = 400;

// LO 1..9 -> the shape model's alignment code (bits 0-1: left, centre,
// right; bits 2-3: top, middle, bottom). LO 1-3 are the left column from
// bottom to top, 4-6 the centre, 7-9 the right.
constexpr uint8_t LabelOriginTable[9] = {8, 4, 0, 9, 5, 1, 10, 6, 2};

}  // namespace

FilterStatus CommandLB() {
    if (FilterStatus status = ReadLabelText()) return status;
    const Point16 pen = CoordPoint(gPlotter.penPosition);
    AddLabelObject(gReader.label, pen.x, pen.y);
    return STATUS_OK;
}

FilterStatus CommandDT() {
    const int c = gReader.input.Get();
    if (c < 0) return STATUS_READ;
    if (c == ',' || c == ';')
        gPlotter.labelTerminator = 3;
    else if (c != 0 && c != 5 && c != 27)  // NUL, ENQ and ESC cannot end a label
        gPlotter.labelTerminator = static_cast<uint8_t>(c);
    if (c == ';') return STATUS_OK;
    return SkipRemainingParameters();
}

FilterStatus CommandDI() {
    FilterStatus status = STATUS_OK;
    const Parameter run = ReadParameter(&status, NumberForm::FIRST);
    if (!run.present) return status;
    const float rise = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    int16_t& direction = gPlotter.labelDirection;
    if (run.value == 0)
        direction = rise == 0 ? 0 : rise > 0 ? 90 : -90;
    else
        direction = ClampToInt16(TruncToInt32(std::atan2(double{rise}, double{run.value}) * 57.29577952));
    return STATUS_OK;
}

namespace {

// A cell of width by height plotter units; a side of 0 takes the other's size.
void SetCharacterCell(double width, double height) {
    const int16_t w = Coord(static_cast<float>(width)), h = Coord(static_cast<float>(height));
    gPlotter.charWidth = w != 0 ? w : h;
    gPlotter.charHeight = h != 0 ? h : w;
}

}  // namespace

FilterStatus CommandSI() {
    FilterStatus status = STATUS_OK;
    const float width = ReadParameter(&status, NumberForm::FIRST).value;
    const float height = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    SetCharacterCell(double{width} * kUnitsPerCentimetre, double{height} * kUnitsPerCentimetre);
    return STATUS_OK;
}

FilterStatus CommandSR() {
    FilterStatus status = STATUS_OK;
    const Parameter width = ReadParameter(&status, NumberForm::FIRST);
    if (!width.present) return status;
    const float height = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    s.charWidth = Coord(double{width.value} * 0.01 * std::fabs(double{s.p2.x} - s.p1.x));
    s.charHeight = Coord(double{height} * 0.01 * std::fabs(double{s.p2.y} - s.p1.y));
    return STATUS_OK;
}

FilterStatus CommandSL() {
    FilterStatus status = STATUS_OK;
    const float tangent = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    gPlotter.slantFlag = std::fabs(tangent) > 0.25f;
    return STATUS_OK;
}

FilterStatus CommandLO() {
    FilterStatus status = STATUS_OK;
    const Parameter position = ReadParameter(&status);
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    int32_t n = position.present ? IntegerOf(position.value) : 1;
    if (n >= 11 && n <= 19) n -= 10;
    if (n >= 1 && n <= 9) gPlotter.labelAlignment = LabelOriginTable[n - 1];
    return STATUS_OK;
}

FilterStatus CommandCP() {
    FilterStatus status = STATUS_OK;
    PlotterState& s = gPlotter;
    const Parameter spaces = ReadParameter(&status, NumberForm::FIRST);
    if (!spaces.present) {
        if (status == STATUS_OK) s.penPosition.y += s.charHeight;
        return status;
    }
    const float lines = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    s.penPosition.x += spaces.value * s.charWidth;
    s.penPosition.y += lines * s.charHeight;
    return STATUS_OK;
}

}  // namespace kvr::hpgl
