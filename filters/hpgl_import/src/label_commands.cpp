// LB: labels; DT, DI, SI, SR, SL, LO: how they are read and laid out; CP:
// moves by character cells.
#include <cmath>
#include <numbers>
#include <string>

#include "kvr/hpgl_import/commands.h"
#include "kvr/hpgl_import/parameters.h"
#include "kvr/hpgl_import/shape_builders.h"

namespace kvr::hpgl {

namespace {

// HP-GL's plotter unit is 0.025 mm: 400 units to the centimetre.
constexpr float kUnitsPerCentimetre = 400;

// LO 1..9 -> the shape model's alignment code (bits 0-1: left, centre,
// right; bits 2-3: top, middle, bottom). LO 1-3 are the left column from
// bottom to top, 4-6 the centre, 7-9 the right.
constexpr uint8_t LabelOriginTable[9] = {8, 4, 0, 9, 5, 1, 10, 6, 2};

}  // namespace

namespace {

// A label longer than this goes on in further text records, each well within
// what one metafile record holds.
constexpr size_t kLabelPiece = 1024;

// The unit vector of the label direction.
PointF LabelDirection() {
    const double a = gPlotter.labelDirection * std::numbers::pi / 180;
    return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

// Moves the pen by character cells along the label direction, lines across
// it (positive up). The plotter's cell is 1.5 x the character width across
// and 2 x the height down.
void MoveByCells(double columns, double lines) {
    PlotterState& s = gPlotter;
    const PointF d = LabelDirection();
    const double across = columns * 1.5 * s.charWidth, up = lines * 2.0 * s.charHeight;
    s.penPosition.x = static_cast<float>(s.penPosition.x + across * d.x - up * d.y);
    s.penPosition.y = static_cast<float>(s.penPosition.y + across * d.y + up * d.x);
}

// Back to the start column: the pen loses its offset along the label
// direction from the carriage-return point.
void CarriageReturn() {
    PlotterState& s = gPlotter;
    const PointF d = LabelDirection();
    const double along = (double{s.penPosition.x} - s.carriageReturn.x) * d.x +
                         (double{s.penPosition.y} - s.carriageReturn.y) * d.y;
    s.penPosition.x = static_cast<float>(s.penPosition.x - along * d.x);
    s.penPosition.y = static_cast<float>(s.penPosition.y - along * d.y);
}

// A piece of one text line at the pen, which then moves past it.
void PlaceLabelPiece(std::string& piece) {
    if (piece.empty()) return;
    const Point16 pen = CoordPoint(gPlotter.penPosition);
    AddLabelObject(piece, pen.x, pen.y);
    MoveByCells(static_cast<double>(piece.size()), 0);
    piece.clear();
}

}  // namespace

FilterStatus CommandLB() {
    // Each line of the text is a label of its own: CR takes the pen back to
    // the start column, LF one line down. The text is placed as it is read,
    // a piece at a time.
    std::string piece;
    FilterStatus status = STATUS_OK;
    char c;
    while (NextLabelCharacter(c, status)) {
        if (c == '\r' || c == '\n') {
            PlaceLabelPiece(piece);
            if (c == '\r')
                CarriageReturn();
            else
                MoveByCells(0, -1);
            continue;
        }
        piece.push_back(c);
        if (piece.size() == kLabelPiece) PlaceLabelPiece(piece);
    }
    if (status != STATUS_OK) return status;
    PlaceLabelPiece(piece);
    gPlotter.runStart = gPlotter.penPosition;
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
    const Parameter width = ReadParameter(&status, NumberForm::FIRST);
    const float height = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    if (!width.present) {
        // SI; is the plotter's default size again, a share of P1-P2.
        SetRelativeCell(kDefaultRelativeWidth, kDefaultRelativeHeight);
        return STATUS_OK;
    }
    s.relativeCell = false;
    SetCharacterCell(double{width.value} * kUnitsPerCentimetre, double{height} * kUnitsPerCentimetre);
    return STATUS_OK;
}

FilterStatus CommandSR() {
    FilterStatus status = STATUS_OK;
    const Parameter width = ReadParameter(&status, NumberForm::FIRST);
    if (!width.present) return status;
    const float height = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    SetRelativeCell(width.value, height);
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
    const Parameter spaces = ReadParameter(&status, NumberForm::FIRST);
    if (!spaces.present) {
        // CP; is a carriage return and a line feed.
        if (status == STATUS_OK) {
            CarriageReturn();
            MoveByCells(0, -1);
        }
        return status;
    }
    const float lines = ReadParameter(&status, NumberForm::FIRST).value;
    if (status == STATUS_OK) status = SkipRemainingParameters();
    if (status != STATUS_OK) return status;
    MoveByCells(spaces.value, lines);
    return STATUS_OK;
}

}  // namespace kvr::hpgl
