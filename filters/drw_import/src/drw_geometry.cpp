/*
 * Maps symbol coordinates through the symbol's own block and the open groups, and turns ellipses
 * and arcs into point lists. The point, box and arc transforms share RunTransform and differ only
 * in which coordinates they visit and how they rotate. They read gDrwGroupStack, so the enclosing
 * groups must be pushed before a member is transformed. Results are cut to 16 bits at each step,
 * so the order of steps affects the outcome.
 */
#include "kvr/drw_import/drw_geometry.h"

#include <algorithm>
#include <utility>

#include "kvr/drawmodel/arcs.h"
#include "kvr/drawmodel/quadrant_walk.h"
#include "kvr/metafile/numeric.h"

namespace kvr::drw_import {

std::vector<DrwGroupEntry> gDrwGroupStack;

namespace {

// A result kept in its low 16 bits, as the 16-bit arithmetic stores it.
int16_t Low16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }
// Drops the fraction toward zero, then wraps: -2.7 becomes -2 and 40000.0 becomes -25536.
int16_t Trunc16(double value) { return Low16(int64_t{TruncToInt32(value)}); }

// Edges 0 and 100 with extension 100 give 100 / 200 = 0.5; extension -100 would make the
// denominator 0 and gives 1. An extent of 0 with a nonzero extension gives 0, which collapses that
// axis onto the position. The extent wraps to 16 bits, but the denominator is summed in 32.
float ScaleFactor(int16_t low, int16_t high, int16_t extension) {
    const int16_t extent = Low16(int64_t{high} - low);
    const int32_t denominator = int32_t{extent} + extension;
    if (extension == 0 || denominator == 0) return 1.0f;
    return static_cast<float>(static_cast<long double>(extent) / denominator);
}

bool QuarterTurns(int16_t angle) { return angle % 900 == 0; }

Box16 ToBox16(const DrwBox& b) { return {b.x1, b.y1, b.x2, b.y2}; }
DrwBox FromBox16(const Box16& b) { return {b.x0, b.y0, b.x1, b.y1}; }

void TurnPoint(DrwPoint& point, const RuleTurn& turn) {
    Point16 p{point.x, point.y};
    TurnPointByRule(p, turn, Point16{0, 0}, kDrwRotation);
    point = {p.x, p.y};
}

// The steps every transform takes, over the coordinates eachPoint visits:
// the own rotation, then rotation point, scale and position; the same for
// every open group from the innermost out.
template <typename EachPoint, typename Rotate>
void RunTransform(const SymbolBlock& block, EachPoint eachPoint, Rotate rotate) {
    // With x = 30, rotation point 10, scale 0.5 and position 100, x becomes 40, then 20, then 120.
    // Each level truncates its own result, so folding several levels into one combined scale and
    // offset could change coordinates by a unit or more.
    auto place = [&](const SymbolBlock& mover, float xScale, float yScale) {
        const DrwPoint centre = mover.rotationPoint();
        const DrwPoint pos = mover.pos();
        eachPoint([&](int16_t& x, int16_t& y) {
            x = Trunc16(Low16(int64_t{x} + centre.x) * static_cast<double>(xScale));
            y = Trunc16(Low16(int64_t{y} + centre.y) * static_cast<double>(yScale));
            x = Low16(int64_t{x} + pos.x);
            y = Low16(int64_t{y} + pos.y);
        });
    };
    // Rotation is about the origin, so it has to come before the rotation point and position shift
    // the coordinates.
    if (block.angle() > 0) rotate(block.angle());
    const DrwScale own = ScaleOf(block);
    place(block, own.x, own.y);
    for (auto level = gDrwGroupStack.rbegin(); level != gDrwGroupStack.rend(); ++level) {
        const SymbolBlock& group = level->group->block;
        if (group.angle() > 0) rotate(group.angle());
        place(group, level->xScale, level->yScale);
    }
}

// The ellipse of a frame for the shared quadrant walk: integer points,
// samples a fixed number of units apart in y.
struct FramePolicy {
    using Point = DrwPoint;
    DrwBox frame;
    int32_t cx, cy, rx, ry;
    int32_t step;

    FramePolicy(const DrwBox& f, int32_t halfHeight, int32_t sampleStep)
        : frame(f),
          cx((int32_t{f.x2} + f.x1 + 1) / 2),
          cy((int32_t{f.y2} + f.y1 + 1) / 2),
          rx((int32_t{f.x2} - f.x1 + 1) / 2),
          ry(halfHeight),
          step(sampleStep) {}

    // Takes the extremes from the frame's edges instead of centre plus radius, which can
    // overshoot: x from 0 to 9 gives cx = 5 and rx = 5, so their sum would be 10, while the right
    // edge is 9.
    Point AxisPoint(quadrant_walk::Side side) const {
        switch (side) {
            case quadrant_walk::Side::RIGHT: return {frame.x2, Low16(int64_t{cy})};
            case quadrant_walk::Side::TOP: return {Low16(int64_t{cx}), frame.y1};
            case quadrant_walk::Side::LEFT: return {frame.x1, Low16(int64_t{cy})};
            default: return {Low16(int64_t{cx}), frame.y2};
        }
    }
    int32_t Next(int32_t y, int32_t delta) const { return y + delta; }
    // The curve meets each y at two points, h to either side of the centre; xSign picks the side.
    Point OrdinatePoint(int32_t y, int xSign) const {
        const int32_t h = EllipseOrdinate(y, rx, ry, cy);
        return {Low16(int64_t{cx} + xSign * int64_t{h}), Low16(int64_t{y})};
    }
    int32_t SampleY(size_t i) const { return frame.y1 + step * static_cast<int32_t>(i); }
};

// Frames given bottom first or right first are walked as their normal form.
DrwBox Normalised(DrwBox f) {
    if (f.x2 < f.x1) std::swap(f.x1, f.x2);
    if (f.y2 < f.y1) std::swap(f.y1, f.y2);
    return f;
}

constexpr int32_t kEllipseStep = 20;
constexpr int32_t kArcStep = 10;

}  // namespace

DrwScale ScaleOf(const SymbolBlock& block) {
    const DrwBox box = block.box();
    const DrwPoint extension = block.scale();
    return {ScaleFactor(box.x1, box.x2, extension.x), ScaleFactor(box.y1, box.y2, extension.y)};
}

void PushDrwGroup(const DrwSymbol& group) {
    // The scale is computed once here and reused for each member. The entry keeps a pointer to the
    // symbol, which must therefore outlive the level.
    const DrwScale scale = ScaleOf(group.block);
    gDrwGroupStack.push_back({&group, scale.x, scale.y, {}});
}

// One oblique level is enough to fail: a symbol at 900 inside a group at 450 gives false. Angle 0
// and negative multiples of 900 pass.
bool IsAxisAligned(const SymbolBlock& block) {
    if (!QuarterTurns(block.angle())) return false;
    return std::ranges::all_of(gDrwGroupStack,
                               [](const DrwGroupEntry& level) { return QuarterTurns(level.group->block.angle()); });
}

void RotatePoints(std::span<DrwPoint> points, int16_t angle) {
    const RuleTurn turn = TurnByRule(angle, kDrwRotation);
    for (DrwPoint& p : points) TurnPoint(p, turn);
}

void RotateBox(DrwBox& box, int16_t angle) {
    Box16 turned = ToBox16(box);
    TurnBoxByRule(turned, angle, Point16{0, 0}, kDrwRotation);
    box = FromBox16(turned);
}

void RotateArc(DrwArc& arc, int16_t angle) {
    // At other angles the arc stays unturned, though RunTransform still scales and moves it.
    if (!QuarterTurns(angle)) return;
    const RuleTurn turn = TurnByRule(angle, kDrwRotation);
    TurnPoint(arc.start, turn);
    TurnPoint(arc.end, turn);
    const double cosine = turn.cosine, sine = turn.sine;
    const DrwBox f = arc.frame;
    // Seeded with the unturned corners, so the result covers both positions. With sine 1 and
    // cosine 0, a frame of (0, 0) to (100, 50) turns to x 0..50 and y -100..0, and the stored
    // frame is (0, -100) to (100, 50).
    int32_t minX = std::min(f.x1, f.x2), maxX = std::max(f.x1, f.x2);
    int32_t minY = std::min(f.y1, f.y2), maxY = std::max(f.y1, f.y2);
    const int32_t corners[4][2] = {{f.x1, f.y1}, {f.x1, f.y2}, {f.x2, f.y2}, {f.x2, f.y1}};
    for (const auto& corner : corners) {
        const int32_t x = corner[0], y = corner[1];
        // Truncating each product first keeps a cosine that is only nearly 0 from costing a unit:
        // 50 + (-0.0001) would truncate to 49 as a sum, but gives 50 + 0 here.
        const int32_t tx = TruncToInt32(x * cosine) + TruncToInt32(y * sine);
        const int32_t ty = TruncToInt32(y * cosine) - TruncToInt32(x * sine);
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    arc.frame = {Low16(int64_t{minX}), Low16(int64_t{minY}), Low16(int64_t{maxX}), Low16(int64_t{maxY})};
}

void TransformPointList(std::span<DrwPoint> points, const SymbolBlock& block) {
    RunTransform(
        block,
        [&](auto&& f) {
            for (DrwPoint& p : points) f(p.x, p.y);
        },
        [&](int16_t angle) { RotatePoints(points, angle); });
}

// Two opposite corners suffice because RotateBox leaves an upright box. A negative scale, such as
// extent 100 with extension -300, swaps the edges, so the result need not have x1 below x2.
void TransformBox(DrwBox& box, const SymbolBlock& block) {
    RunTransform(
        block,
        [&](auto&& f) {
            f(box.x1, box.y1);
            f(box.x2, box.y2);
        },
        [&](int16_t angle) { RotateBox(box, angle); });
}

void TransformArc(DrwArc& arc, const SymbolBlock& block) {
    RunTransform(
        block,
        [&](auto&& f) {
            f(arc.start.x, arc.start.y);
            f(arc.end.x, arc.end.y);
            f(arc.frame.x1, arc.frame.y1);
            f(arc.frame.x2, arc.frame.y2);
        },
        [&](int16_t angle) { RotateArc(arc, angle); });
}

// Must use the same rounding as FramePolicy's cx and cy, or callers would measure from a different
// centre than the walk.
DrwPoint FrameCentre(const DrwBox& frame) {
    const DrwBox f = Normalised(frame);
    return {Low16(int64_t{(int32_t{f.x2} + f.x1 + 1) / 2}), Low16(int64_t{(int32_t{f.y2} + f.y1 + 1) / 2})};
}

FilterStatus EllipseToPoints(DrwBox frame, std::vector<DrwPoint>& points) {
    const DrwBox f = Normalised(frame);
    // Serves both as the vertical radius and as the height Ring samples. A frame with y from 0 to
    // 99 gives 50, hence n = 119 / 20 = 5 and 11 points.
    const int32_t halfHeight = (int32_t{f.y2} - f.y1 + 1) / 2;
    return quadrant_walk::Ring(FramePolicy(f, halfHeight, kEllipseStep), halfHeight, points);
}

FilterStatus ArcToPoints(const DrwArc& arc, bool clockwise, std::vector<DrwPoint>& points) {
    const DrwBox f = Normalised(arc.frame);
    const FramePolicy policy(f, (int32_t{f.y2} - f.y1 + 1) / 2, kArcStep);
    const quadrant_walk::Sweep& sweep = clockwise ? quadrant_walk::kClockwise : quadrant_walk::kCounterClockwise;
    return quadrant_walk::Walk(sweep, policy, arc.start, arc.end, points);
}

}  // namespace kvr::drw_import
