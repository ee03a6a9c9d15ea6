// The writer transform of the export model's writers: rotation, scaling,
// group levels and the mirroring that gives the output its axis directions.
//
// Writers work in 16-bit integer coordinates. Before a writer emits a node's
// coordinates it passes them, in place, through one ExportTransform per
// conversion, initialised from the model's frame. The rotation operations
// are also used on their own, for a node's rotation attribute. All integer
// results keep their low 16 bits (they wrap), as the output formats expect.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvr/exportmodel/export_model.h"

namespace kvr {

// One open group level (opened and closed by a writer that nests groups).
struct TransformLevel {
    int16_t originX = 0;
    int16_t originY = 0;
    float angle = 0.0f;  // tenths of a degree; rotates only when greater than 0
    int16_t centreX = 0;
    int16_t centreY = 0;
    uint16_t reserved = 0;
    std::vector<Point16> points;  // empty when the level is opened
    float xScale = 1.0f;          // used as they stand: 0.0 collapses the coordinates
    float yScale = 1.0f;
};

// The deepest group nesting a transform holds; PushTransformLevel refuses more.
constexpr int16_t TRANSFORM_LEVEL_CAPACITY = 32;

// Orientation codes of a box given by two corners: in which direction each
// axis runs from the first corner to the second.
enum FrameOrientation : int16_t {
    ORIENT_X_UP_Y_UP = 0,      // x0 < x1, y0 < y1
    ORIENT_X_UP_Y_DOWN = 1,    // x0 < x1, y0 > y1
    ORIENT_X_DOWN_Y_DOWN = 2,  // x0 > x1, y0 > y1
    ORIENT_X_DOWN_Y_UP = 3,    // x0 > x1, y0 < y1
};
constexpr int16_t ORIENT_KEEP = -1;  // targetOrientation: leave coordinates as they are

struct ExportTransform {
    uint16_t divisor = 1;    // for the writer; not read here
    uint16_t nodeCount = 0;  // for the writer; not set or read here
    uint16_t orientation = 0;
    int16_t targetOrientation = ORIENT_KEEP;
    float xScale = 1.0f;  // 0.0 acts as 1.0
    float yScale = 1.0f;
    int16_t angle = 0;  // tenths of a degree, applied only when greater than 0
    int16_t centreX = 0;
    int16_t centreY = 0;
    int16_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    int16_t reserved = -1;
    int16_t level = -1;  // the innermost open level, -1 when none is open
    std::array<TransformLevel, TRANSFORM_LEVEL_CAPACITY> levels{};
};

// Sets orientation (kept when the box has no width or no height), extents
// and the defaults; nodeCount and the level entries are not touched.
void InitExportTransform(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ExportTransform& transform);

// Opens a group level (it becomes the innermost); false, with nothing
// changed, when TRANSFORM_LEVEL_CAPACITY levels are open already.
bool PushTransformLevel(ExportTransform& transform, const TransformLevel& level);
// Closes the innermost level; nothing when none is open.
void PopTransformLevel(ExportTransform& transform);

// How a rotation turns 16-bit points. Every writer takes tenths of a degree
// with pi as 3.14159 and single-precision sine and cosine, and truncates
// toward zero once per coordinate; they differ in how the angle reaches
// radians and in whether the centre is added before or after the truncation.
struct RotationRule {
    // false: tenths x float(1/1800) x 3.14159; true: tenths / 1800 x 3.14159
    // in double precision. Either is stored as a float.
    bool quotientAngle = false;
    // false: x' = cx + trunc(dx cos + dy sin); true: x' = trunc(dx cos + dy sin + cx).
    bool centreBeforeTruncation = false;
};
// The export writers' rule (RotateNode... below).
inline constexpr RotationRule kNodeRotation{};

// The sine and cosine of a rotation under a rule, in single precision.
struct RuleTurn {
    float sine = 0.0f;
    float cosine = 1.0f;
};
RuleTurn TurnByRule(int16_t angle, const RotationRule& rule);
// One point about centre, in place; the result keeps its low 16 bits.
void TurnPointByRule(Point16& point, const RuleTurn& turn, const Point16& centre, const RotationRule& rule);

// Only by multiples of 900 (other angles leave it): the box becomes the
// bounding box of its four corners turned as points (x0 <= x1, y0 <= y1).
void TurnBoxByRule(Box16& box, int16_t angle, const Point16& centre, const RotationRule& rule);

// Rotations by angle tenths of a degree about centre, in place.
void RotateNodePoint(Point16& point, int16_t angle, const Point16& centre);
void RotateNodeLine(LineData& line, int16_t angle, const Point16& centre);
// Only by multiples of 900; the box becomes the bounding box of the turned
// corners (x0 <= x1, y0 <= y1). Other angles leave the rectangle unchanged.
void RotateNodeRectangle(RectangleData& rectangle, int16_t angle, const Point16& centre);
// Every point; the box becomes their bounding box (unchanged without points).
void RotateNodePointList(PolyPointsData& list, int16_t angle, const Point16& centre);

// The transform pipeline: own rotation, own scale, group levels from the
// innermost down to lowestLevel, re-orientation.
void TransformNodePoint(Point16& point, const ExportTransform& transform, int16_t lowestLevel);
void TransformNodeLine(LineData& line, const ExportTransform& transform, int16_t lowestLevel);
// The mirrored box keeps its corner order.
void TransformNodeRectangle(RectangleData& rectangle, const ExportTransform& transform, int16_t lowestLevel);
// The box is recomputed only by a rotation.
void TransformNodePointList(PolyPointsData& list, const ExportTransform& transform, int16_t lowestLevel);

}  // namespace kvr
