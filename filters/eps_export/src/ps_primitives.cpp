// The PostScript primitives and the writer's state.
#include "kvr/eps_export/ps_primitives.h"

#include <cmath>
#include <cstdlib>

#include "kvr/eps_export/eps_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/metafile/numeric.h"

namespace kvr::eps_export {

// One global holds the state of the file being written, so the primitives serve one output at a
// time and ResetEpsWriter has to run before the first of them.
EpsWriterState gEps;

// Assigning a fresh state clears an error left by the previous file. It also drops the drawing
// bounds, scale divisor and last dash style, so bounds and divisor have to be set after this call,
// not before.
void ResetEpsWriter(PagedFile* output) {
    gEps = EpsWriterState{};
    gEps.output = output;
}

// The first failure sticks: later calls write nothing and return that same status. Callers can
// therefore ignore the results in the middle of a sequence and return only the last one.
FilterStatus WritePsBytes(std::string_view bytes) {
    if (gEps.status != STATUS_OK || bytes.empty()) return gEps.status;
    const auto count = static_cast<uint32_t>(bytes.size());
    // With an item size of 1 the returned count is in bytes, so a partial write is an error too.
    if (!gEps.output || WriteHuge(bytes.data(), 1, count, gEps.output) != count) {
        gEps.status = STATUS_WRITE;
    }
    return gEps.status;
}

// Knows only %s for text and %d for a 16-bit integer, with no widths. Any other character after a
// percent sign is copied alone, so %% gives one percent sign. An argument of the wrong type is
// used up and prints nothing.
FilterStatus EpsPrintf(std::string_view format, std::initializer_list<PsArg> args) {
    std::string line;
    const PsArg* next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            line += c;
            continue;
        }
        const char conversion = format[++i];
        if (conversion != 's' && conversion != 'd') {
            line += conversion;
            continue;
        }
        // A conversion without an argument left prints nothing.
        if (next == args.end()) continue;
        const PsArg& arg = *next++;
        if (const auto* text = std::get_if<std::string_view>(&arg)) {
            if (conversion == 's') line += *text;
        } else if (conversion == 'd') {
            line += std::to_string(std::get<int16_t>(arg));
        }
    }
    return WritePsBytes(line);
}

// Cuts to hundredths instead of rounding, and writes a whole number with one zero: 20 gives 20.0,
// 0.5 gives 0.50 and 2.25 gives 2.25.
std::string FormatPsNumber(float value) {
    // The integer part is taken in 32 bits, so that no mapped value wraps.
    const int32_t whole = TruncToInt32(value);
    // An integer zero has no sign, so -0.25 would come out as 0.25 without this case.
    std::string text = whole == 0 && value < 0.0f ? "-0" : std::to_string(whole);
    text += '.';
    const float hundredths = static_cast<float>((value - static_cast<float>(whole)) * 100.0);
    const int32_t h = std::abs(TruncToInt32(hundredths));
    // Keeps the tenths place: for 1.0625 h is 6, and the text must be 1.06, not 1.6.
    if (h >= 1 && h <= 9) text += '0';
    text += std::to_string(h);
    return text;
}

namespace {

float PageValue(int16_t value, int16_t minimum, int32_t offset) {
    // Two 16-bit values can lie 65535 apart, so the subtraction is done in 32 bits.
    const int32_t difference = int32_t{value} - minimum;
    return static_cast<float>(difference) / static_cast<float>(gEps.scaleDivisor) + static_cast<float>(offset);
}

// "X Y " with the tail after the pair.
FilterStatus WritePsPair(Point16 point, std::string_view tail) {
    const std::string x = FormatPsNumber(PageX(point.x));
    const std::string y = FormatPsNumber(PageY(point.y));
    EpsPrintf("%s ", {x});
    return EpsPrintf("%s%s", {y, tail});
}

// Red is the low byte, then green, then blue. The channels are compared as text, so ones that
// differ only beyond two decimals still give the short grey form: 128 and 129 both print as 0.50.
FilterStatus WritePsColor(uint32_t colorRef) {
    const float unit = 1.0f / 255.0f;
    const std::string r = FormatPsNumber(static_cast<float>(colorRef & 0xFF) * unit);
    const std::string g = FormatPsNumber(static_cast<float>((colorRef >> 8) & 0xFF) * unit);
    const std::string b = FormatPsNumber(static_cast<float>((colorRef >> 16) & 0xFF) * unit);
    if (r == g && g == b) return EpsPrintf("%s g\r\n", {r});
    EpsPrintf("%s ", {r});
    EpsPrintf("%s ", {g});
    return EpsPrintf("%s gc\r\n", {b});
}

}  // namespace

float PageX(int16_t x) { return PageValue(x, gEps.drawingBounds.minX, EPS_OFFSET_X); }
float PageY(int16_t y) { return PageValue(y, gEps.drawingBounds.minY, EPS_OFFSET_Y); }

FilterStatus WritePsMoveTo(Point16 point) { return WritePsPair(point, " m\r\n"); }
FilterStatus WritePsLineTo(Point16 point) { return WritePsPair(point, " l\r\n"); }

// Unlike the points of lines, curve points lose their fraction: 20.75 is written as 20.0. The
// operator follows the third pair.
FilterStatus WritePsCurveTo(Point16 first, Point16 second, Point16 third) {
    const Point16 points[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        const Point16 p = points[i];
        const std::string x = FormatPsNumber(std::trunc(PageX(p.x)));
        const std::string y = FormatPsNumber(std::trunc(PageY(p.y)));
        EpsPrintf("%s ", {x});
        EpsPrintf(i == 2 ? "%s c\r\n" : "%s ", {y});
    }
    return gEps.status;
}

FilterStatus WritePsArcTo(Point16 first, Point16 second, int32_t radius) {
    WritePsPair(first, " ");
    WritePsPair(second, " ");
    // A radius is a length, so it is scaled but gets no page offset.
    const std::string r = FormatPsNumber(static_cast<float>(radius) / static_cast<float>(gEps.scaleDivisor));
    return EpsPrintf("%s arcto\r\n", {r});
}

FilterStatus WritePsLineWidth(int16_t width) {
    // Adding one half before the cut rounds to the nearest whole width: 3 units at a divisor of 2
    // give 2. The clamp fits the result to the 16-bit argument of %d.
    const double w = static_cast<double>(width) / static_cast<double>(gEps.scaleDivisor) + 0.5;
    return EpsPrintf("%d sw\r\n", {ClampToInt16(TruncToInt32(w))});
}

FilterStatus WritePsDash(uint8_t style) {
    static constexpr const char* kPatterns[] = {"[] 0 d\r\n", "[2 2] 0 d\r\n", "[1] 0 d\r\n", "[2 1 1 1] 0 d\r\n",
                                                "[2 1 1 1 1 1] 0 d\r\n"};
    // The dash is written only when it changes. A style beyond the table writes nothing but is
    // remembered, and a failed write leaves the old style in place.
    if (style == gEps.lastDashStyle) return gEps.status;
    if (style < std::size(kPatterns) && EpsPrintf(kPatterns[style]) != STATUS_OK) return gEps.status;
    gEps.lastDashStyle = style;
    return gEps.status;
}

// PostScript has a single current colour for fills and strokes, so setting one replaces the other.
FilterStatus WritePsFillColor(uint32_t colorRef) { return WritePsColor(colorRef); }
FilterStatus WritePsStrokeColor(uint32_t colorRef) { return WritePsColor(colorRef); }

}  // namespace kvr::eps_export
