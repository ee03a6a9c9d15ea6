// The writer transform: rotation, scaling, group levels and re-orientation.
#include "kvr/export_geometry/export_transform.h"

#include <algorithm>
#include <cmath>

#include "kvr/export_geometry/import_curves.h"

namespace kvr {

namespace {

// A computed coordinate truncated toward zero, keeping its low 16 bits.
int16_t Wrap16(double value) { return static_cast<int16_t>(TruncToInt32(value)); }
// Values outside 16 bits wrap instead of being clamped: 40000 becomes -25536.
int16_t Wrap16(int32_t value) { return static_cast<int16_t>(value); }

// The export writers' sine and cosine: the factor is the single-precision
// value of 1/1800, the constant 3.14159 is what the output formats' readers
// were built against, not pi.
using Turn = RuleTurn;

// All node shapes turn by kNodeRotation; the ByRule functions below let a caller choose another
// rule.
Turn TurnFor(int16_t tenths) { return TurnByRule(tenths, kNodeRotation); }

void TurnPoint(int16_t& x, int16_t& y, const Turn& turn, const Point16& centre) {
    Point16 p{x, y};
    TurnPointByRule(p, turn, centre, kNodeRotation);
    x = p.x;
    y = p.y;
}

// The smallest and largest x and y of count >= 1 points.
Box16 BoundingBox(const Point16* points, size_t count) {
    Box16 box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (size_t i = 1; i < count; ++i) {
        box.x0 = std::min(box.x0, points[i].x);
        box.y0 = std::min(box.y0, points[i].y);
        box.x1 = std::max(box.x1, points[i].x);
        box.y1 = std::max(box.y1, points[i].y);
    }
    return box;
}

// Whether the x axis (y axis) runs the other way in orientation b than in a.
bool XDiffers(int a, int b) { return (a <= 1) != (b <= 1); }
// Orientations 0 and 3 share a y direction, and 0 and 1 an x direction. Going from 0 to 1
// therefore flips y alone, and from 1 to 3 flips both.
bool YDiffers(int a, int b) { return (a == 0 || a == 3) != (b == 0 || b == 3); }

// What each shape offers the pipeline: its rotation and its coordinates.
template <typename F>
void ForEachPoint(Point16& p, F&& f) {
    f(p.x, p.y);
}
template <typename F>
void ForEachPoint(LineData& l, F&& f) {
    f(l.startX, l.startY);
    f(l.endX, l.endY);
}
template <typename F>
void ForEachPoint(RectangleData& r, F&& f) {
    f(r.box.x0, r.box.y0);
    f(r.box.x1, r.box.y1);
}
template <typename F>
void ForEachPoint(PolyPointsData& list, F&& f) {
    for (Point16& p : list.points) f(p.x, p.y);
}

void Rotate(Point16& p, int16_t angle, const Point16& c) { RotateNodePoint(p, angle, c); }
void Rotate(LineData& l, int16_t angle, const Point16& c) { RotateNodeLine(l, angle, c); }
void Rotate(RectangleData& r, int16_t angle, const Point16& c) { RotateNodeRectangle(r, angle, c); }
void Rotate(PolyPointsData& l, int16_t angle, const Point16& c) { RotateNodePointList(l, angle, c); }

// Truncates after every call, so successive scales cannot be merged into one product: 3 scaled by
// 0.5 and then by 2 gives 1 and then 2, not 3.
void Scale(auto& shape, float xs, float ys) {
    ForEachPoint(shape, [&](int16_t& x, int16_t& y) {
        x = Wrap16(x * static_cast<double>(xs));
        y = Wrap16(y * static_cast<double>(ys));
    });
}

template <typename Shape>
void Mirror(Shape& shape, bool flipX, bool flipY, const ExportTransform& t) {
    // Subtracting from the sum of the limits maps the frame onto itself: in a frame from 0 to 100,
    // x 30 becomes 70.
    const int32_t sumX = t.minX + t.maxX;
    const int32_t sumY = t.minY + t.maxY;
    ForEachPoint(shape, [&](int16_t& x, int16_t& y) {
        if (flipX) x = Wrap16(sumX - x);
        if (flipY) y = Wrap16(sumY - y);
    });
    // A box from x 10 to 30 in a frame from 0 to 100 mirrors to 90 and 70; the swap makes that 70
    // to 90 again.
    if constexpr (std::is_same_v<Shape, RectangleData>) {
        // The mirrored box keeps its corner order: its ends change places.
        if (flipX) std::swap(shape.box.x0, shape.box.x1);
        if (flipY) std::swap(shape.box.y0, shape.box.y1);
    }
}

template <typename Shape>
void RunPipeline(Shape& shape, const ExportTransform& t, int16_t lowestLevel) {
    // The shape's own turn and scale come first, then the group levels from the inside out, and
    // the mirroring last. Every step rounds to whole coordinates, and the centres apply to the
    // coordinates reached at that step, so the order cannot change. Angles of 0 or less do not
    // turn the shape here.
    if (t.angle > 0) Rotate(shape, t.angle, Point16{t.centreX, t.centreY});
    // A scale of 0 counts as not set and becomes 1. The level scales further down have no such
    // rule: a 0 there moves the coordinates to 0.
    Scale(shape, t.xScale == 0.0f ? 1.0f : t.xScale, t.yScale == 0.0f ? 1.0f : t.yScale);
    // level is the index of the innermost open level, and -1 makes the loop below run zero times.
    // The upper bound keeps the index inside the levels array.
    const int16_t innermost = std::min<int16_t>(t.level, TRANSFORM_LEVEL_CAPACITY - 1);
    for (int16_t l = innermost; l >= lowestLevel && l >= 0; --l) {
        const TransformLevel& level = t.levels[l];
        // A single point takes only the levels' scales: no writer that
        // transforms points opens levels.
        if constexpr (!std::is_same_v<Shape, Point16>) {
            if (level.angle > 0.0f)
                Rotate(shape, Wrap16(static_cast<double>(level.angle)), {level.centreX, level.centreY});
        }
        Scale(shape, level.xScale, level.yScale);
    }
    const int source = t.orientation, target = t.targetOrientation;
    // A target outside 0 to 3 asks for no re-orientation, so the shape keeps the source
    // directions.
    if (target < 0 || target > 3 || source > 3) return;
    Mirror(shape, XDiffers(source, target), YDiffers(source, target), t);
}

}  // namespace

// The order of the corners gives the orientation: (0,100) to (100,0) is x up, y down. If x0 equals
// x1 or y0 equals y1, no case applies and t.orientation keeps the value it had before the call.
void InitExportTransform(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ExportTransform& t) {
    if (x0 < x1 && y0 < y1)
        t.orientation = ORIENT_X_UP_Y_UP;
    else if (x0 < x1 && y0 > y1)
        t.orientation = ORIENT_X_UP_Y_DOWN;
    else if (x0 > x1 && y0 > y1)
        t.orientation = ORIENT_X_DOWN_Y_DOWN;
    else if (x0 > x1 && y0 < y1)
        t.orientation = ORIENT_X_DOWN_Y_UP;
    t.minX = Wrap16(std::min(x0, x1));
    t.maxX = Wrap16(std::max(x0, x1));
    t.minY = Wrap16(std::min(y0, y1));
    t.maxY = Wrap16(std::max(y0, y1));
    t.targetOrientation = ORIENT_KEEP;
    t.divisor = 1;
    t.xScale = t.yScale = 1.0f;
    t.angle = 0;
    t.centreX = t.centreY = 0;
    t.reserved = -1;
    // Marks the level stack as empty. The levels array itself is not cleared; its entries are read
    // only up to this index.
    t.level = -1;
}

// Returns false and changes nothing when the stack is full. A caller must not pop for a failed
// push, or it would remove an enclosing level.
bool PushTransformLevel(ExportTransform& t, const TransformLevel& level) {
    if (t.level + 1 >= TRANSFORM_LEVEL_CAPACITY) return false;
    t.levels[++t.level] = level;
    return true;
}

void PopTransformLevel(ExportTransform& t) {
    if (t.level >= 0) --t.level;
}

// The angle is in tenths of a degree. Both formulas round to single precision before the sine and
// cosine are taken, and they can differ in the last bits, so the rule has to match the output
// expected. As 3.14159 is a little short of pi, the cosine at 900 is about 0.0000013 rather than
// 0.
RuleTurn TurnByRule(int16_t angle, const RotationRule& rule) {
    const double tenths = angle;
    const float radians = rule.quotientAngle
                              ? static_cast<float>(tenths / 1800.0 * 3.14159)
                              : static_cast<float>(tenths * static_cast<double>(1.0f / 1800.0f) * 3.14159);
    return RuleTurn{static_cast<float>(std::sin(static_cast<double>(radians))),
                    static_cast<float>(std::cos(static_cast<double>(radians)))};
}

// Turns the point about the centre; at angle 900 the offset (10,0) becomes (0,-10). The offsets
// wrap to 16 bits first, so a distance of 40000 is turned as -25536.
void TurnPointByRule(Point16& point, const RuleTurn& turn, const Point16& centre, const RotationRule& rule) {
    const int16_t dx = Wrap16(point.x - centre.x);
    const int16_t dy = Wrap16(point.y - centre.y);
    const double x = dx * static_cast<double>(turn.cosine) + dy * static_cast<double>(turn.sine);
    const double y = dy * static_cast<double>(turn.cosine) - dx * static_cast<double>(turn.sine);
    // The two orders differ when the offset is negative. With offset -2.5 and centre 10, adding
    // first gives 7.5 and so 7; truncating first gives -2 and so 8.
    if (rule.centreBeforeTruncation) {
        point.x = Wrap16(x + centre.x);
        point.y = Wrap16(y + centre.y);
    } else {
        point.x = Wrap16(Wrap16(x) + centre.x);
        point.y = Wrap16(Wrap16(y) + centre.y);
    }
}

void RotateNodePoint(Point16& point, int16_t angle, const Point16& centre) {
    TurnPoint(point.x, point.y, TurnFor(angle), centre);
}

void RotateNodeLine(LineData& line, int16_t angle, const Point16& centre) {
    const Turn turn = TurnFor(angle);
    TurnPoint(line.startX, line.startY, turn, centre);
    TurnPoint(line.endX, line.endY, turn, centre);
}

void TurnBoxByRule(Box16& b, int16_t angle, const Point16& centre, const RotationRule& rule) {
    // A box with sides along the axes can stand only for quarter turns, so other angles leave it
    // unchanged.
    if (angle % 900 != 0) return;
    const Turn turn = TurnByRule(angle, rule);
    Point16 corners[4] = {{b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}};
    for (Point16& c : corners) TurnPointByRule(c, turn, centre, rule);
    // Taking the extremes puts the corners back in order: {0,0,20,10} turned by 900 about (0,0)
    // becomes {0,-20,10,0}.
    b = BoundingBox(corners, 4);
}

void RotateNodeRectangle(RectangleData& rectangle, int16_t angle, const Point16& centre) {
    TurnBoxByRule(rectangle.box, angle, centre, kNodeRotation);
}

void RotateNodePointList(PolyPointsData& list, int16_t angle, const Point16& centre) {
    // BoundingBox reads the first point, so an empty list has to leave here; its box stays as it
    // was.
    if (list.points.empty()) return;
    const Turn turn = TurnFor(angle);
    for (Point16& p : list.points) TurnPoint(p.x, p.y, turn, centre);
    list.box = BoundingBox(list.points.data(), list.points.size());
}

// lowestLevel is the outermost level still applied: 0 takes all open levels, 1 leaves out the
// outermost one.
void TransformNodePoint(Point16& point, const ExportTransform& t, int16_t lowestLevel) {
    RunPipeline(point, t, lowestLevel);
}
void TransformNodeLine(LineData& line, const ExportTransform& t, int16_t lowestLevel) {
    RunPipeline(line, t, lowestLevel);
}
void TransformNodeRectangle(RectangleData& rectangle, const ExportTransform& t, int16_t lowestLevel) {
    RunPipeline(rectangle, t, lowestLevel);
}
void TransformNodePointList(PolyPointsData& list, const ExportTransform& t, int16_t lowestLevel) {
    RunPipeline(list, t, lowestLevel);
}

}  // namespace kvr
