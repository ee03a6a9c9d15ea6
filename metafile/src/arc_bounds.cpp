#include "kvr/metafile/arc_bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvr {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// An angle brought into [0, one turn).
double Wrapped(double angle) {
    angle = std::fmod(angle, kTurn);
    return angle < 0 ? angle + kTurn : angle;
}

}  // namespace

Box16 ArcBounds(const Box16& ellipse, Point16 start, Point16 end, bool withCentre) {
    Box16 whole = ellipse;
    NormaliseBox(whole);
    const double left = whole.x0, top = whole.y0, right = whole.x1, bottom = whole.y1;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double rx = (right - left) / 2, ry = (bottom - top) / 2;
    if (rx <= 0 || ry <= 0) return whole;

    // The ellipse's own angle of the point where the ray from the centre
    // through p meets it; y is turned upward so that angles grow
    // counter-clockwise on the page.
    auto angleOf = [&](Point16 p) { return Wrapped(std::atan2(-(p.y - cy) * rx, (p.x - cx) * ry)); };
    const double from = angleOf(start);
    double sweep = Wrapped(angleOf(end) - from);
    if (sweep == 0) return whole;

    double minX = cx, minY = cy, maxX = cx, maxY = cy;
    bool first = !withCentre;
    auto add = [&](double angle) {
        const double x = cx + rx * std::cos(angle), y = cy - ry * std::sin(angle);
        if (first) {
            minX = maxX = x;
            minY = maxY = y;
            first = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    add(from);
    add(from + sweep);
    // The ellipse's right, top, left and bottom where the sweep passes them.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double at = quarter * kTurn / 4;
        if (Wrapped(at - from) < sweep) add(at);
    }
    auto clampX = [&](double v) { return static_cast<int16_t>(std::clamp(v, left, right)); };
    auto clampY = [&](double v) { return static_cast<int16_t>(std::clamp(v, top, bottom)); };
    // Outward to whole units, past the rounding noise of the sines.
    constexpr double kNoise = 1e-6;
    return Box16{clampX(std::floor(minX + kNoise)), clampY(std::floor(minY + kNoise)), clampX(std::ceil(maxX - kNoise)),
                 clampY(std::ceil(maxY - kNoise))};
}

}  // namespace kvr
