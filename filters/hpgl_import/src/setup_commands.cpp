// IN, DF, IP, SC, SP, PW, LT and FT: the plotter state the drawing commands use.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/hpgl_import/commands.h"
#include "kvr/hpgl_import/parameters.h"
#include "kvr/hpgl_import/plotter_state.h"
#include "kvr/writer2/writer.h"

namespace kvr::hpgl {

namespace {

// LT pattern number -> pen style; numbers outside 0..6 draw solid.
constexpr uint8_t LineTypeTable[7] = {PEN_SOLID,    PEN_DOT,      PEN_DASH,        PEN_DASH,
                                      PEN_DASH_DOT, PEN_DASH_DOT, PEN_DASH_DOT_DOT};

// Hatch style per angle class 0..3 (0, 45, 90, 135 degrees).
constexpr uint8_t ParallelHatch[4] = {0, 3, 1, 2};  // horizontal, /, vertical, backslash
constexpr uint8_t CrossHatch[4] = {4, 5, 4, 5};     // cross, diagonal cross

// Halves the box and the scaling points while the box is too wide for the
// 16-bit picture; the box holds 16-bit values, so this ends in a few steps.
void FitScalingBox() {
    PlotterState& s = gPlotter;
    Box16& b = s.p1p2Box;
    auto halve = [&] {
        b = {static_cast<int16_t>(b.x0 / 2), static_cast<int16_t>(b.y0 / 2), static_cast<int16_t>(b.x1 / 2),
             static_cast<int16_t>(b.y1 / 2)};
        s.p1 = {s.p1.x * 0.5f, s.p1.y * 0.5f};
        s.p2 = {s.p2.x * 0.5f, s.p2.y * 0.5f};
        if (s.unitHalvings < 10) ++s.unitHalvings;
    };
    float w = static_cast<float>(int32_t{b.x1} - b.x0), h = static_cast<float>(int32_t{b.y1} - b.y0);
    while (w > 32676) {
        halve();
        w /= 2;
        h /= 2;
    }
    while (h > 32676) {
        halve();
        w /= 2;
        h /= 2;
    }
}

}  // namespace

FilterStatus CommandIN() {
    const FilterStatus status = SkipRemainingParameters();
    PlotterState& s = gPlotter;
    s.relativeMode = false;
    s.penUp = true;
    s.polygonMode = 2;
    s.fillType = FILL_SOLID;
    s.relativeWidths = false;
    SetRelativeCell(kDefaultRelativeWidth, kDefaultRelativeHeight);
    return status;
}

FilterStatus CommandDF() {
    PlotterState& s = gPlotter;
    s.labelTerminator = 3;
    s.slantFlag = false;
    s.labelDirection = 0;
    s.relativeMode = false;
    s.p1 = {80, 320};
    s.p2 = {10080, 7520};
    s.userMin = {0, 0};
    s.scalingOn = false;
    s.scaleFactor = {1.0f, 1.0f};
    s.fillType = FILL_SOLID;
    SetRelativeCell(kDefaultRelativeWidth, kDefaultRelativeHeight);
    return STATUS_OK;
}

FilterStatus CommandIP() {
    FilterStatus status = STATUS_OK;
    PlotterState& s = gPlotter;
    const Parameter x1 = ReadParameter(&status);
    if (!x1.present) return status;
    const Parameter y1 = ReadParameter(&status);
    if (!y1.present) return status;
    const Parameter x2 = ReadParameter(&status);
    float x2v, y2v;
    if (!x2.present) {  // P2 keeps its distance from P1
        x2v = s.p2.x - s.p1.x + x1.value;
        y2v = s.p2.y - s.p1.y + y1.value;
    } else {
        x2v = x2.value;
        y2v = ReadParameter(&status).value;
    }
    if (status != STATUS_OK) return status;
    s.p1 = {x1.value, y1.value};
    s.p2 = {x2v, y2v};
    writer2::gYUp = y2v >= y1.value;
    Box16& b = s.p1p2Box;
    b.x0 = std::min(b.x0, Coord(x1.value));
    b.y0 = std::min(b.y0, Coord(y1.value));
    b.x1 = std::max(b.x1, Coord(x2v));
    b.y1 = std::max(b.y1, Coord(y2v));
    FitScalingBox();
    UpdateCharacterCell();
    return SkipRemainingParameters();
}

FilterStatus CommandSC() {
    FilterStatus status = STATUS_OK;
    PlotterState& s = gPlotter;
    const Parameter first = ReadParameter(&status);
    if (!first.present) {
        s.scalingOn = false;
        return status;
    }
    // The user range as written: plot files give it with decimals too.
    const double xmin = first.value;
    const double xmax = ReadParameter(&status).value;
    const double ymin = ReadParameter(&status).value;
    const double ymax = ReadParameter(&status).value;
    const int32_t type = IntegerOf(ReadParameter(&status).value);
    if (status != STATUS_OK) return status;
    const double pxmin = std::min(IntegerOf(s.p1.x), IntegerOf(s.p2.x));
    const double pymin = std::min(IntegerOf(s.p1.y), IntegerOf(s.p2.y));
    const double pxmax = std::max(IntegerOf(s.p1.x), IntegerOf(s.p2.x));
    const double pymax = std::max(IntegerOf(s.p1.y), IntegerOf(s.p2.y));
    if (type == 2) {  // the second and fourth numbers are the factors
        s.scaleFactor = {static_cast<float>(xmax), static_cast<float>(ymax)};
    } else {
        // A user range of no width maps by the factor 1.
        auto factor = [](double plotterSpan, double userSpan) {
            return userSpan == 0 ? 0.0f : static_cast<float>(plotterSpan / userSpan);
        };
        s.scaleFactor = {factor(pxmax - pxmin, xmax - xmin), factor(pymax - pymin, ymax - ymin)};
    }
    s.userMin = {static_cast<float>(xmin), static_cast<float>(ymin)};
    if (s.scaleFactor.x == 0 || s.scaleFactor.y == 0 || !std::isfinite(s.scaleFactor.x) ||
        !std::isfinite(s.scaleFactor.y))
        s.scaleFactor = {1, 1};
    s.scaleOrigin = {static_cast<float>(pxmin), static_cast<float>(pymin)};
    s.scalingOn = true;
    return SkipRemainingParameters();
}

FilterStatus CommandSP() {
    FilterStatus status = STATUS_OK;
    const Parameter pen = ReadParameter(&status);
    const int32_t n = IntegerOf(pen.value);
    // The pen's colour holds for every line and fill that follows; pen 0
    // (pen put away) and numbers beyond the carousel change nothing.
    if (pen.present && n >= 1 && n <= 8) {
        PlotterState& s = gPlotter;
        s.selectedColour = s.drawColour = s.fillColour = PenColorTable[static_cast<size_t>(n - 1)];
    }
    if (status != STATUS_OK) return status;
    return SkipRemainingParameters();
}

namespace {

// HP-GL/2 gives pen widths in millimetres, 40 plotter units each; PW;
// is the plotter's default pen of 0.35 mm.
constexpr double kUnitsPerMillimetre = 40;
constexpr double kDefaultPenMillimetres = 0.35;
// After WU1 widths are per cents of the P1-P2 diagonal.
constexpr double kDefaultRelativePen = 0.1;

}  // namespace

FilterStatus CommandPW() {
    FilterStatus status = STATUS_OK;
    const Parameter width = ReadParameter(&status);
    if (status != STATUS_OK) return status;
    PlotterState& s = gPlotter;
    double units;
    if (s.relativeWidths) {
        // WU1: per cent of the P1-P2 diagonal; PW; is 0.1 %.
        const double diagonal = std::hypot(double{s.p2.x} - s.p1.x, double{s.p2.y} - s.p1.y);
        units = (width.present ? double{width.value} : kDefaultRelativePen) * 0.01 * diagonal;
    } else {
        units = (width.present ? double{width.value} : kDefaultPenMillimetres) * kUnitsPerMillimetre;
    }
    // Rounded, and a width above 0 stays a pen (PW0 alone draws no edge).
    const int32_t rounded = TruncToInt32(std::round(std::min(units, 1e9)));
    s.lineWidth = ClampToInt16(units > 0 ? std::max(rounded, 1) : 0);
    return SkipRemainingParameters();
}

FilterStatus CommandWU() {
    FilterStatus status = STATUS_OK;
    const Parameter unit = ReadParameter(&status);
    if (status != STATUS_OK) return status;
    gPlotter.relativeWidths = unit.present && IntegerOf(unit.value) == 1;
    return SkipRemainingParameters();
}

FilterStatus CommandLT() {
    FilterStatus status = STATUS_OK;
    const Parameter pattern = ReadParameter(&status);
    if (status != STATUS_OK) return status;
    const int32_t n = IntegerOf(pattern.value);
    // A pattern length after the number is taken and not used: the pen
    // styles have their own lengths.
    gPlotter.lineType = pattern.present && n >= 0 && n <= 6 ? LineTypeTable[n] : PEN_SOLID;
    return SkipRemainingParameters();
}

FilterStatus CommandFT() {
    FilterStatus status = STATUS_OK;
    PlotterState& s = gPlotter;
    const Parameter type = ReadParameter(&status);
    if (!type.present) {
        if (status == STATUS_OK) s.fillType = FILL_SOLID;
        return status;
    }
    ReadParameter(&status);  // the spacing: the hatch styles have their own
    const Parameter angle = ReadParameter(&status);
    if (status != STATUS_OK) return status;
    // The angle's class by the nearest multiple of 45 degrees; a negative
    // angle by its magnitude.
    const int64_t degrees = std::llabs(int64_t{IntegerOf(angle.value)});
    int64_t q = degrees / 45;
    if (degrees % 45 > 22) ++q;
    const size_t cls = static_cast<size_t>(q % 4);
    switch (IntegerOf(type.value)) {
        case 1:
        case 2: s.fillType = FILL_SOLID; break;
        case 3:
            s.fillType = FILL_HATCHED;
            s.hatchStyle = ParallelHatch[cls];
            break;
        case 4:
            s.fillType = FILL_HATCHED;
            s.hatchStyle = CrossHatch[cls];
            break;
        default: break;
    }
    return SkipRemainingParameters();
}

}  // namespace kvr::hpgl
