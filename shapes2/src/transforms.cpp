// Rotation and transforms of the integer shape model.
#include "kvr/shapes2/transforms.h"

#include <algorithm>
#include <utility>

#include "kvr/export_geometry/export_transform.h"
#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/group_stacks.h"

namespace kvr::shapes2 {

// Takes shape coordinates to the page, in place: a rotation, an optional scale and move, the same
// for the open path levels and then the composite levels, and last a mirroring inside gMirrorBox.
// RunTransform holds this order; the Transform functions supply it with the coordinate pairs to
// visit and the matching rotation routine. The settings and the group stacks are globals, so they
// must be in place before a transform is called.
bool gApplyScale = false;
int16_t gPageOrientation = 0;
// With -1, RunTransform returns before the mirror step and the page orientation has no effect.
int16_t gTargetOrientation = -1;
MirrorBox gMirrorBox;

// ---- Rotation ---------------------------------------------------------------

GeometryRules gGeometryRules;

namespace {

Point16 CentreOf(const ShapeObject& object) { return {object.centreX, object.centreY}; }

// Rotations count in tenths of a degree: 1800 passes, 450 does not, and 0 counts as a quarter turn
// too.
bool QuarterTurns(int16_t rotation) { return rotation % 900 == 0; }

void TurnAbout(int16_t& x, int16_t& y, const RuleTurn& turn, Point16 centre) {
    Point16 p{x, y};
    TurnPointByRule(p, turn, centre, gGeometryRules.rotation);
    x = p.x;
    y = p.y;
}

RuleTurn TurnOf(const ShapeObject& source) { return TurnByRule(source.rotation, gGeometryRules.rotation); }

}  // namespace

void RotatePointByObject(Point16& point, const ShapeObject& source) {
    TurnAbout(point.x, point.y, TurnOf(source), CentreOf(source));
}

// The angle comes from source but the centre from target, so a line turned by an enclosing group
// still turns about its own centre. RotatePointByObject takes both from source.
void RotateLineByObject(ShapeObject& target, const ShapeObject& source) {
    const RuleTurn turn = TurnOf(source);
    TurnAbout(target.startX, target.startY, turn, CentreOf(target));
    TurnAbout(target.endX, target.endY, turn, CentreOf(target));
}

void RotateArcByObject(ShapeObject& target, const ShapeObject& source) {
    // An upright rectangle can describe the turned ellipse only at quarter turns; at other angles
    // the arc stays as it is, start and end included.
    if (!QuarterTurns(source.rotation)) return;
    const Point16 c = CentreOf(target);
    const RuleTurn turn = TurnOf(source);
    TurnAbout(target.startX, target.startY, turn, c);
    TurnAbout(target.endX, target.endY, turn, c);
    const double cosine = turn.cosine, sine = turn.sine;
    auto part = [](double value) { return TruncToInt32(value); };
    const Box16 r = target.arcRect;
    const int32_t x0 = r.x0 - c.x, x1 = r.x1 - c.x, y0 = r.y0 - c.y, y1 = r.y1 - c.y;
    // All four corners are turned relative to the centre and boxed again, which also puts the
    // sides in ascending order. With centre (0, 0), cosine 0 and sine 1, the rectangle (10,
    // 20)-(30, 60) becomes (20, -30)-(60, -10).
    const int32_t corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const int32_t x = corners[i][0], y = corners[i][1];
        const int32_t tx = part(x * cosine) + part(y * sine);
        const int32_t ty = part(y * cosine) - part(x * sine);
        minX = i == 0 ? tx : std::min(minX, tx);
        maxX = i == 0 ? tx : std::max(maxX, tx);
        minY = i == 0 ? ty : std::min(minY, ty);
        maxY = i == 0 ? ty : std::max(maxY, ty);
    }
    target.arcRect = {ClampToInt16(minX + c.x), ClampToInt16(minY + c.y), ClampToInt16(maxX + c.x),
                      ClampToInt16(maxY + c.y)};
}

void RotateBoxByObject(Box16& box, const ShapeObject& source) {
    TurnBoxByRule(box, source.rotation, CentreOf(source), gGeometryRules.rotation);
}

void RotatePointListByObject(std::span<Point16> points, const ShapeObject& source) {
    const RuleTurn turn = TurnOf(source);
    for (Point16& p : points) TurnAbout(p.x, p.y, turn, CentreOf(source));
}

bool HasOffAxisRotation(const ShapeObject& object) {
    if (!QuarterTurns(object.rotation)) return true;
    // The depth is the index of the deepest open level, hence the <=; at -1 the loop does not run.
    for (int32_t level = 0; level <= gPathDepth; ++level) {
        if (!QuarterTurns(gPath[static_cast<size_t>(level)].object->rotation)) return true;
    }
    for (int32_t level = 0; level <= gCompDepth; ++level) {
        if (!QuarterTurns(gComp[static_cast<size_t>(level)].object->rotation)) return true;
    }
    return false;
}

FilterStatus AppendPathPoints(std::vector<Point16> block) {
    if (!gClosedPathObject) return STATUS_BAD_FORMAT;
    std::vector<Point16>& collected = gClosedPathObject->points;
    // Comparing with the room left avoids a sum that could overflow, but relies on the collected
    // points being within the limit already. With a limit of 100 and 90 points held, a block of 10
    // fits and one of 11 is refused, leaving the list unchanged.
    if (block.size() > gGeometryRules.pathPointLimit - collected.size()) return STATUS_NO_MEMORY;
    if (collected.empty()) {
        collected = std::move(block);
    } else {
        collected.insert(collected.end(), block.begin(), block.end());
    }
    return STATUS_OK;
}

// ---- The transform family ---------------------------------------------------

namespace {

// A coordinate computed in 32 bits or more, stored truncated toward zero and
// held in the 16-bit range.
int16_t Store(double value) { return MetaCoord(value); }

// What one transform carries: a function that visits every (x, y) pair of
// its coordinates, the rotation routine of its family, and the rectangle
// whose mirrored sides change places (none for points and lines).
template <typename EachPair, typename Rotate>
void RunTransform(const ShapeObject& object, bool levelRotation, EachPair eachPair, Rotate rotate, Box16* sidedBox) {
    auto scaleAndMove = [&](float xs, float ys, const ShapeObject& mover) {
        eachPair([&](int16_t& x, int16_t& y) {
            // The product is truncated before the origin is added: -15 at scale 0.5 gives -7, and
            // with origin 100 the result is 93, where truncating the sum would give 92.
            x = Store(static_cast<double>(TruncToInt32(x * static_cast<double>(xs))) + mover.originX);
            y = Store(static_cast<double>(TruncToInt32(y * static_cast<double>(ys))) + mover.originY);
        });
    };
    if (object.rotation > 0) rotate(object);
    if (gApplyScale) {
        const ObjectScaleFactors own = ObjectScale(object);
        scaleAndMove(own.x, own.y, object);
    }
    auto applyLevels = [&](const std::vector<GroupLevel>& stack, int32_t depth) {
        // Levels run from the deepest to the outermost, since the result of one level is the input
        // of the level around it.
        for (int32_t level = depth; level >= 0; --level) {
            const GroupLevel& entry = stack[static_cast<size_t>(level)];
            if (levelRotation && entry.object->rotation > 0) rotate(*entry.object);
            if (gApplyScale) scaleAndMove(entry.xScale, entry.yScale, *entry.object);
        }
    };
    applyLevels(gPath, gPathDepth);
    applyLevels(gComp, gCompDepth);
    if (gTargetOrientation == -1) return;
    const bool flipX = OrientationFlipsX(gPageOrientation, gTargetOrientation);
    const bool flipY = OrientationFlipsY(gPageOrientation, gTargetOrientation);
    // Mirroring is sum minus coordinate: in a box from 0 to 32767, x = 100 goes to 32667, while x
    // = -5 would give 32772 and is clamped.
    const int32_t sumX = gMirrorBox.minX + gMirrorBox.maxX;
    const int32_t sumY = gMirrorBox.minY + gMirrorBox.maxY;
    eachPair([&](int16_t& x, int16_t& y) {
        if (flipX) x = ClampToInt16(sumX - x);
        if (flipY) y = ClampToInt16(sumY - y);
    });
    // Mirroring reverses the order of the sides: with a sum of 1000, sides 100 and 300 become 900
    // and 700, and the swap restores 700 and 900.
    if (sidedBox && flipX) std::swap(sidedBox->x0, sidedBox->x1);
    if (sidedBox && flipY) std::swap(sidedBox->y0, sidedBox->y1);
}

template <typename F>
void EachBoxPair(Box16& box, F&& f) {
    // The two opposite corners cover the four sides once each; a side visited twice would be
    // scaled and moved twice.
    f(box.x0, box.y0);
    f(box.x1, box.y1);
}

}  // namespace

void TransformPoint(Point16& point, const ShapeObject& object) {
    // For single points the rule decides whether group levels rotate them; the scale and move of
    // the levels apply either way.
    RunTransform(
        object, gGeometryRules.levelsTurnPoints, [&](auto&& f) { f(point.x, point.y); },
        [&](const ShapeObject& source) { RotatePointByObject(point, source); }, nullptr);
}

void TransformLinePoints(ShapeObject& line) {
    RunTransform(
        line, true,
        [&](auto&& f) {
            f(line.startX, line.startY);
            f(line.endX, line.endY);
        },
        [&](const ShapeObject& source) { RotateLineByObject(line, source); }, nullptr);
}

void TransformArcObject(ShapeObject& arc) {
    RunTransform(
        arc, true,
        [&](auto&& f) {
            f(arc.startX, arc.startY);
            f(arc.endX, arc.endY);
            EachBoxPair(arc.arcRect, f);
        },
        [&](const ShapeObject& source) { RotateArcByObject(arc, source); }, &arc.arcRect);
}

void TransformBox(Box16& box, const ShapeObject& object) {
    RunTransform(
        object, true, [&](auto&& f) { EachBoxPair(box, f); },
        [&](const ShapeObject& source) { RotateBoxByObject(box, source); }, &box);
}

void TransformPointList(std::span<Point16> points, const ShapeObject& object) {
    RunTransform(
        object, true,
        [&](auto&& f) {
            for (Point16& p : points) f(p.x, p.y);
        },
        [&](const ShapeObject& source) { RotatePointListByObject(points, source); }, nullptr);
}

}  // namespace kvr::shapes2
