// Coordinate mapping, group stack, object transforms and normalisation.
#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/writer_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kvr/metafile/numeric.h"

namespace kvr {

// ---- Mapping ------------------------------------------------------------------------

int16_t PageOrientationOf(float left, float top, float right, float bottom) {
    if (right > left && top < bottom) return 0;
    if (right > left && top > bottom) return 1;
    if (right < left && top > bottom) return 2;
    if (right < left && top < bottom) return 3;
    return -1;
}

namespace {

int XSense(int16_t orientation) { return (orientation == 0 || orientation == 1) ? 0 : 1; }
int YSense(int16_t orientation) { return (orientation == 0 || orientation == 3) ? 0 : 1; }

}  // namespace

bool OrientationFlipsX(int16_t from, int16_t to) { return XSense(from) != XSense(to); }
bool OrientationFlipsY(int16_t from, int16_t to) { return YSense(from) != YSense(to); }

namespace {

// trunc(value * factor + 1.0) as an unsigned 16-bit candidate; saturates at
// 65535 (no divisor above it exists).
uint16_t DivisorCandidate(double value, double factor) {
    double candidate = std::trunc(value * factor + 1.0);
    if (!(candidate >= 0.0)) return 0;
    if (candidate >= 65535.0) return 65535;
    return static_cast<uint16_t>(candidate);
}

uint16_t RaiseDivisor(uint16_t divisor, float low, float high) {
    if (low < -32768.0f) divisor = std::max(divisor, DivisorCandidate(low, -3.0517578125e-05));
    if (high > 32767.0f) divisor = std::max(divisor, DivisorCandidate(high, 3.0518509447574615e-05));
    return divisor;
}

}  // namespace

uint16_t CoordDivisorFor(float left, float top, float right, float bottom) {
    uint16_t divisor = 1;
    divisor = RaiseDivisor(divisor, std::min(left, right), std::max(left, right));
    divisor = RaiseDivisor(divisor, std::min(top, bottom), std::max(top, bottom));
    return divisor;
}

void SetupCoordinateMapping(float left, float top, float right, float bottom) {
    int16_t orientation = PageOrientationOf(left, top, right, bottom);
    if (orientation >= 0) gWriter.pageOrientation = orientation;
    gWriter.coordDivisor = CoordDivisorFor(left, top, right, bottom);
    const int32_t d = gWriter.coordDivisor;
    gWriter.mirrorBox.minX = ClampToInt16(TruncToInt32(std::min(left, right)) / d);
    gWriter.mirrorBox.minY = ClampToInt16(TruncToInt32(std::min(top, bottom)) / d);
    gWriter.mirrorBox.maxX = ClampToInt16(TruncToInt32(std::max(left, right)) / d);
    gWriter.mirrorBox.maxY = ClampToInt16(TruncToInt32(std::max(top, bottom)) / d);
    gWriter.groupStack.clear();
    gWriter.groupDepth = -1;
    gWriter.targetOrientation = -1;
}

// ---- Group stack -------------------------------------------------------------------------

namespace {

float ScaleOrOne(float scale) { return scale == 0.0f ? 1.0f : scale; }

}  // namespace

void PushGroupLevel(DrawObject* group) {
    ++gWriter.groupDepth;
    if (gWriter.groupStack.size() <= static_cast<size_t>(gWriter.groupDepth))
        gWriter.groupStack.resize(gWriter.groupDepth + 1);
    GroupEntry& entry = gWriter.groupStack[gWriter.groupDepth];
    entry.group = group;
    PointList().swap(entry.points);
    entry.xScale = ScaleOrOne(group->xScale);
    entry.yScale = ScaleOrOne(group->yScale);
}

GroupEntry& TopGroupLevel() { return gWriter.groupStack[gWriter.groupDepth]; }

int IsAxisAligned(const DrawObject* object) {
    if (object->rotation % 900 != 0) return 0;
    for (int32_t level = gWriter.groupDepth; level >= 0; --level) {
        if (gWriter.groupStack[level].group->rotation % 900 != 0) return 0;
    }
    return 1;
}

// ---- Rotation ----------------------------------------------------------------------------

RotationAngle AngleOf(int16_t rotation) {
    const float angle =
        static_cast<float>(static_cast<double>(rotation) * static_cast<double>(0.000555555569f) * 3.14159);
    return {static_cast<float>(std::sin(static_cast<double>(angle))),
            static_cast<float>(std::cos(static_cast<double>(angle)))};
}

PointF RotatePoint(PointF point, float cx, float cy, const RotationAngle& angle) {
    const double dx = static_cast<double>(point.x) - cx;
    const double dy = static_cast<double>(point.y) - cy;
    const double c = angle.cosine;
    const double s = angle.sine;
    return {static_cast<float>(c * dx + s * dy + cx), static_cast<float>(c * dy - s * dx + cy)};
}

void RotatePointByObject(PointF& point, const DrawObject* source) {
    point = RotatePoint(point, source->centreX, source->centreY, AngleOf(source->rotation));
}

void RotateLineByObject(DrawObject* target, const DrawObject* source) {
    const RotationAngle angle = AngleOf(source->rotation);
    PointF start = RotatePoint({target->startX, target->startY}, target->centreX, target->centreY, angle);
    PointF end = RotatePoint({target->endX, target->endY}, target->centreX, target->centreY, angle);
    target->startX = start.x;
    target->startY = start.y;
    target->endX = end.x;
    target->endY = end.y;
}

namespace {

// The bounding box, about (cx, cy), of the rotated corners of a rectangle
// taken relative to the centre, the centre added back; corners in the order
// given, the box started from the first.
BoxF RotatedBounds(float cx, float cy, const RotationAngle& angle, const PointF (&order)[4]) {
    BoxF result;
    for (int i = 0; i < 4; ++i) {
        PointF relative{static_cast<float>(static_cast<double>(order[i].x) - cx),
                        static_cast<float>(static_cast<double>(order[i].y) - cy)};
        PointF turned = RotatePoint(relative, 0.0f, 0.0f, angle);
        if (i == 0) {
            result = {turned.x, turned.y, turned.x, turned.y};
        } else {
            result.x1 = std::min(result.x1, turned.x);
            result.y1 = std::min(result.y1, turned.y);
            result.x2 = std::max(result.x2, turned.x);
            result.y2 = std::max(result.y2, turned.y);
        }
    }
    result.x1 = static_cast<float>(static_cast<double>(result.x1) + cx);
    result.x2 = static_cast<float>(static_cast<double>(result.x2) + cx);
    result.y1 = static_cast<float>(static_cast<double>(result.y1) + cy);
    result.y2 = static_cast<float>(static_cast<double>(result.y2) + cy);
    return result;
}

}  // namespace

void RotateArcByObject(DrawObject* target, const DrawObject* source) {
    const RotationAngle angle = AngleOf(source->rotation);
    const float cx = target->centreX;
    const float cy = target->centreY;
    PointF start = RotatePoint({target->startX, target->startY}, cx, cy, angle);
    PointF end = RotatePoint({target->endX, target->endY}, cx, cy, angle);
    target->startX = start.x;
    target->startY = start.y;
    target->endX = end.x;
    target->endY = end.y;
    const BoxF& r = target->arcRect;
    const PointF corners[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}};
    target->arcRect = RotatedBounds(cx, cy, angle, corners);
}

void RotateBoxByObject(BoxF& box, const DrawObject* source) {
    if (source->rotation % 900 != 0) return;
    const PointF corners[4] = {{box.x1, box.y1}, {box.x1, box.y2}, {box.x2, box.y2}, {box.x2, box.y1}};
    box = RotatedBounds(source->centreX, source->centreY, AngleOf(source->rotation), corners);
}

void RotatePointListByObject(PointF* points, size_t count, const DrawObject* source) {
    const RotationAngle angle = AngleOf(source->rotation);
    for (size_t i = 0; i < count; ++i) points[i] = RotatePoint(points[i], source->centreX, source->centreY, angle);
}

// ---- The transform family ------------------------------------------------------------------

namespace {

// The coordinate data of one transform: points, and a rectangle whose sides
// the mirror keeps in order.
struct Coords {
    PointF* points = nullptr;
    size_t count = 0;
    BoxF* rect = nullptr;

    template <typename Fx, typename Fy>
    void Each(Fx fx, Fy fy) {
        for (size_t i = 0; i < count; ++i) {
            points[i].x = fx(points[i].x);
            points[i].y = fy(points[i].y);
        }
        if (rect) {
            rect->x1 = fx(rect->x1);
            rect->x2 = fx(rect->x2);
            rect->y1 = fy(rect->y1);
            rect->y2 = fy(rect->y2);
        }
    }

    void Scale(float sx, float sy) {
        Each([sx](float x) { return static_cast<float>(static_cast<double>(x) * sx); },
             [sy](float y) { return static_cast<float>(static_cast<double>(y) * sy); });
    }

    void Offset(float ox, float oy) {
        Each([ox](float x) { return static_cast<float>(static_cast<double>(x) + ox); },
             [oy](float y) { return static_cast<float>(static_cast<double>(y) + oy); });
    }

    void Divide(uint16_t divisor) {
        const double d = static_cast<float>(divisor);
        Each([d](float x) { return static_cast<float>(x / d); }, [d](float y) { return static_cast<float>(y / d); });
    }
};

void Mirror(Coords& c) {
    if (gWriter.targetOrientation == -1) return;
    if (OrientationFlipsX(gWriter.pageOrientation, gWriter.targetOrientation)) {
        const double sum = static_cast<double>(gWriter.mirrorBox.minX) + gWriter.mirrorBox.maxX;
        c.Each([sum](float x) { return static_cast<float>(sum - x); }, [](float y) { return y; });
        if (c.rect) std::swap(c.rect->x1, c.rect->x2);
    }
    if (OrientationFlipsY(gWriter.pageOrientation, gWriter.targetOrientation)) {
        const double sum = static_cast<double>(gWriter.mirrorBox.minY) + gWriter.mirrorBox.maxY;
        c.Each([](float x) { return x; }, [sum](float y) { return static_cast<float>(sum - y); });
        if (c.rect) std::swap(c.rect->y1, c.rect->y2);
    }
}

// Steps 1 to 6 of the family. rotate(source) applies the family's rotation
// routine with the given source; groupRotation false skips it for the levels.
template <typename Rotate>
void RunTransform(Coords c, const DrawObject* object, int32_t lowestLevel, bool groupRotation, Rotate rotate) {
    if (object->rotation > 0) rotate(object);
    c.Scale(ScaleOrOne(object->xScale), ScaleOrOne(object->yScale));
    c.Offset(object->originX, object->originY);
    for (int32_t level = gWriter.groupDepth; level >= lowestLevel && level >= 0; --level) {
        const GroupEntry& entry = gWriter.groupStack[level];
        if (groupRotation && entry.group->rotation > 0) rotate(entry.group);
        c.Scale(entry.xScale, entry.yScale);
        c.Offset(entry.group->originX, entry.group->originY);
    }
    c.Divide(gWriter.coordDivisor);
    Mirror(c);
}

}  // namespace

void TransformTextPoint(PointF& point, const DrawObject* object, int32_t lowestLevel) {
    RunTransform(Coords{&point, 1, nullptr}, object, lowestLevel, false,
                 [&](const DrawObject* source) { RotatePointByObject(point, source); });
}

namespace {

// Line and arc data live in separate fields: the start and end points are
// gathered into points for the family and stored back around each rotation,
// which works on the fields.
template <typename Rotate>
void TransformEnds(DrawObject* object, BoxF* rect, int32_t lowestLevel, Rotate rotateFields) {
    PointF ends[2];
    auto gather = [&] {
        ends[0] = {object->startX, object->startY};
        ends[1] = {object->endX, object->endY};
    };
    auto store = [&] {
        object->startX = ends[0].x;
        object->startY = ends[0].y;
        object->endX = ends[1].x;
        object->endY = ends[1].y;
    };
    gather();
    RunTransform(Coords{ends, 2, rect}, object, lowestLevel, true, [&](const DrawObject* source) {
        store();
        rotateFields(object, source);
        gather();
    });
    store();
}

}  // namespace

void TransformLinePoints(DrawObject* object, int32_t lowestLevel) {
    TransformEnds(object, nullptr, lowestLevel, RotateLineByObject);
}

void TransformArcObject(DrawObject* object, int32_t lowestLevel) {
    TransformEnds(object, &object->arcRect, lowestLevel, RotateArcByObject);
}

void TransformBox(BoxF& box, const DrawObject* object, int32_t lowestLevel) {
    RunTransform(Coords{nullptr, 0, &box}, object, lowestLevel, true,
                 [&](const DrawObject* source) { RotateBoxByObject(box, source); });
}

void TransformPointList(PointF* points, size_t count, const DrawObject* object, int32_t lowestLevel) {
    RunTransform(Coords{points, count, nullptr}, object, lowestLevel, true,
                 [&](const DrawObject* source) { RotatePointListByObject(points, count, source); });
}

// ---- Normalisation -----------------------------------------------------------------------------

namespace {

void NormalizeScales(DrawObject* object) {
    object->xScale = ScaleOrOne(object->xScale);
    object->yScale = ScaleOrOne(object->yScale);
}

float Less(float value, float base) { return static_cast<float>(static_cast<double>(value) - base); }

void RelativePoint(float& px, float& py, float x, float y) {
    px = Less(px, x);
    py = Less(py, y);
}

void RelativeBox(BoxF& box, float x, float y) {
    box.x1 = Less(box.x1, x);
    box.y1 = Less(box.y1, y);
    box.x2 = Less(box.x2, x);
    box.y2 = Less(box.y2, y);
}

void FinishNormalize(DrawObject* object) {
    object->originX = object->box.x1;
    object->originY = object->box.y1;
}

}  // namespace

void NormalizeLineObject(DrawObject* object) {
    NormalizeScales(object);
    const float x = object->box.x1, y = object->box.y1;
    RelativePoint(object->endX, object->endY, x, y);
    RelativePoint(object->startX, object->startY, x, y);
    FinishNormalize(object);
}

void NormalizeArcObject(DrawObject* object) {
    if (object->kind == KIND_ELLIPSE || object->kind == KIND_RECTANGLE || object->kind == KIND_ROUND_RECT) {
        NormalizeBoxObject(object);
        return;
    }
    NormalizeScales(object);
    const float x = object->box.x1, y = object->box.y1;
    RelativePoint(object->startX, object->startY, x, y);
    RelativePoint(object->endX, object->endY, x, y);
    RelativeBox(object->arcRect, x, y);
    FinishNormalize(object);
}

void NormalizeBoxObject(DrawObject* object) {
    NormalizeScales(object);
    RelativeBox(object->corners, object->box.x1, object->box.y1);
    FinishNormalize(object);
}

void NormalizePointListObject(PointF* points, size_t count, DrawObject* object) {
    NormalizeScales(object);
    const float x = object->box.x1, y = object->box.y1;
    for (size_t i = 0; i < count; ++i) RelativePoint(points[i].x, points[i].y, x, y);
    FinishNormalize(object);
}

}  // namespace kvr
