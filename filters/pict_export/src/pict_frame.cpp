// The writer stage: scales, the fixed header region, the walk and the trailer.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/drawmodel/groups.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "kvr/pict_export/pict_images.h"
#include "kvr/pict_export/pict_shapes.h"
#include "kvr/pict_export/pict_text.h"
#include "kvr/pict_export/pict_writer.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

using namespace pict;
using namespace shapes2;

namespace {

constexpr float kFitWidth = 720.0f;
constexpr float kFitHeight = 504.0f;

// A placeable axis: the window's span over the header's span.
float PlaceableScale(int32_t windowSpan, int32_t placeableSpan) {
    if (placeableSpan == 0) return 1.0f;
    const float scale = static_cast<float>(std::abs(windowSpan)) / static_cast<float>(std::abs(placeableSpan));
    return scale == 0.0f ? 1.0f : scale;
}

// A fitted axis: the whole factor that brings the span within the limit;
// a span within it, or negative (a mirrored window), is not scaled.
float FitScale(int32_t span, float limit) {
    return static_cast<float>(span) > limit ? std::ceil(static_cast<float>(span) / limit) : 1.0f;
}

// The 54 bytes from picSize to the Clip's rectangle. frame is top, left,
// bottom, right in PICT units.
struct FixedRegion {
    uint16_t picSize = 0xFFFF;
    int16_t frame[4] = {0, 0, -1, -1};
    bool boundsKnown = false;  // the HeaderOp bounds are zero in the placeholder
};

FilterStatus WriteFixedRegion(const FixedRegion& region) {
    EmitPictWord(region.picSize);
    for (int16_t edge : region.frame) EmitPictWord(static_cast<uint16_t>(edge));
    EmitPictOpcode(OP_VERSION);
    EmitPictWord(kVersion2Word);
    EmitPictOpcode(OP_HEADER_OP);
    EmitPictLong(static_cast<uint32_t>(kHeaderOpVersion));
    // Fixed left, top, right, bottom: the integer word and a zero fraction.
    const int16_t top = region.frame[0], left = region.frame[1], bottom = region.frame[2], right = region.frame[3];
    for (int16_t edge : {left, top, right, bottom}) {
        EmitPictWord(region.boundsKnown ? static_cast<uint16_t>(edge) : 0);
        EmitPictWord(0);
    }
    EmitPictLong(0);
    EmitPictOpcode(OP_DEF_HILITE);
    EmitPictOpcode(OP_CLIP);
    EmitPictWord(kRectRegionSize);
    for (int16_t edge : region.frame) EmitPictWord(static_cast<uint16_t>(edge));
    return gPict.status;
}

// The frame gathered by the walk, or the initial box when nothing widened it.
Box16 WalkFrameBox() { return gExtentsValid ? gDrawingExtents : kInitialFrameBox; }

FilterStatus WidenPictFrame(const ShapeObject& object, ExtentsPlace place) {
    if (place == ExtentsPlace::OBJECT && gClipSeen && object.kind != KIND_CLIP) return STATUS_OK;
    // A label's box is already in picture coordinates (its writer put it
    // there); the others' boxes are reflected as their coordinates were.
    WidenDrawingExtents(object.kind == KIND_LABEL ? object.box : MirroredBox(object.box));
    return STATUS_OK;
}

}  // namespace

PictScales ComputePictScales(const PictSource& source) {
    const Box16& w = source.windowBox;
    PictScales scales;
    if (source.placeable) {
        const Box16& p = source.placeableBox;
        scales.x = PlaceableScale(int32_t{w.x1} - w.x0, int32_t{p.x1} - p.x0);
        scales.y = PlaceableScale(int32_t{w.y1} - w.y0, int32_t{p.y1} - p.y0);
        return scales;
    }
    scales.x = FitScale(int32_t{w.x1} - w.x0, kFitWidth);
    scales.y = FitScale(int32_t{w.y1} - w.y0, kFitHeight);
    scales.x = scales.y = std::max(scales.x, scales.y);
    return scales;
}

Box16 MirroredBox(const Box16& box) {
    Box16 result = box;
    if (gTargetOrientation == -1) return result;
    const int32_t sumX = int32_t{gMirrorBox.minX} + gMirrorBox.maxX;
    const int32_t sumY = int32_t{gMirrorBox.minY} + gMirrorBox.maxY;
    if (OrientationFlipsX(gPageOrientation, gTargetOrientation)) {
        result.x0 = ClampToInt16(sumX - box.x1);
        result.x1 = ClampToInt16(sumX - box.x0);
    }
    if (OrientationFlipsY(gPageOrientation, gTargetOrientation)) {
        result.y0 = ClampToInt16(sumY - box.y1);
        result.y1 = ClampToInt16(sumY - box.y0);
    }
    return result;
}

FilterStatus WritePictHeader() {
    if (gPict.macHeader) {
        const uint8_t zeros[kMacHeaderSize] = {};
        EmitPictBytes(zeros, sizeof zeros);
    }
    return WriteFixedRegion(FixedRegion{});
}

FilterStatus WritePictTrailer(const Box16& frameBox) {
    if (EmitPictOpcode(OP_END_OF_PICTURE)) return gPict.status;
    const int64_t length = TellPaged(gPict.output);
    const uint32_t start = gPict.macHeader ? kMacHeaderSize : 0;
    if (length < start || SeekPaged(gPict.output, static_cast<int32_t>(start), 0) != 0) {
        gPict.status = STATUS_WRITE;
        return gPict.status;
    }
    Box16 box = frameBox;
    // A margin below for the descenders of the last line of text.
    if (box.y1 < 32765) box.y1 = static_cast<int16_t>(box.y1 + 2);
    FixedRegion region;
    region.picSize = static_cast<uint16_t>(length - start);
    region.frame[0] = ScaleY(box.y0);
    region.frame[1] = ScaleX(box.x0);
    region.frame[2] = ClampToInt16(int32_t{ScaleY(box.y1)} + 1);
    region.frame[3] = ClampToInt16(int32_t{ScaleX(box.x1)} + 1);
    region.boundsKnown = true;
    return WriteFixedRegion(region);
}

FilterStatus WritePictFile(PagedFile* output, ShapeObject* first, const PictSource& source,
                           const FilterOptions* options) {
    ResetPictWriter(output, options);
    ResetWalkState();
    gApplyScale = true;
    // QuickDraw's y axis points down.
    gTargetOrientation = 0;
    const PictScales scales = ComputePictScales(source);
    gPict.xScale = scales.x;
    gPict.yScale = scales.y;
    if (WritePictHeader()) return gPict.status;
    if (options && options->progressProc) CountObjects(first);
    if (FilterStatus status = WriteObjectList(first, kPictWalk, options)) return status;
    return WritePictTrailer(WalkFrameBox());
}

const std::array<KindEntry, KIND_COUNT> kPictKindTable = [] {
    std::array<KindEntry, KIND_COUNT> table{};
    for (uint8_t kind = 0; kind < KIND_COUNT; ++kind) table[kind] = {"NULL", kind, IgnoreObject};
    auto row = [&](uint8_t kind, const char* name, ShapeWriter writer) { table[kind] = {name, kind, writer}; };
    row(KIND_ARC, "Arc", WritePictArc);
    row(KIND_POLYGON, "Polygon (closed)", WritePictPolygon);
    row(KIND_COMPOSITE, "Composite", BeginComposite);
    row(KIND_ELLIPSE, "Ellipse", WritePictEllipse);
    row(KIND_LABEL, "Label", WritePictLabel);
    row(KIND_LINE, "Line", WritePictLine);
    row(KIND_POLYLINE, "Polygon (open)", WritePictPolyline);
    row(KIND_PIE, "Pie", WritePictPie);
    row(KIND_RECTANGLE, "Rectangle", WritePictRect);
    row(KIND_ROUND_RECT, "Round Rect", WritePictRoundRect);
    row(KIND_CHORD, "Chord", WritePictChord);
    row(KIND_CLOCKWISE_ARC, "Clockwise_arc", WritePictArc);
    row(KIND_CLOSED_PARABOLA, "Closed_parabola", WriteParabola);
    row(KIND_CLOSED_SPLINE, "Closed_spline", WriteSpline);
    row(KIND_CLOSED_PATH, "Closed_path", BeginPathObject);
    row(KIND_OPEN_PARABOLA, "Open_parabola", WriteParabola);
    row(KIND_OPEN_SPLINE, "Open_spline", WriteSpline);
    row(KIND_OPEN_PATH, "Open_path", BeginPathObject);
    row(KIND_BITMAP, "Bitmap", WritePictBitmap);
    row(KIND_OPEN_BEZIER, "Open_bezier", WriteBezier);
    row(KIND_CLOSED_BEZIER, "Closed_bezier", WriteBezier);
    row(KIND_VBM, "Vbm", WritePictBitmap);
    row(KIND_CLIP_PATH, "Clip_path", BeginPathObject);
    row(KIND_TILED_PATH, "TILED_PATH", BeginPathObject);
    row(KIND_COMMENT, "Comment", WritePictComment);
    row(KIND_CLIP, "Clip", WritePictClip);
    row(KIND_TEXT, "Text", IgnoreObject);
    row(29, "CurveText", IgnoreObject);
    row(33, "BeginGroup", IgnoreObject);
    row(34, "EndGroup", IgnoreObject);
    return table;
}();

const WalkVariant kPictWalk = [] {
    WalkVariant walk;
    walk.kindTable = kPictKindTable;
    walk.beforeObject = SetPenModeBeforeObject;
    walk.afterObject = WidenPictFrame;
    walk.polygonWriter = WritePictPolygon;
    walk.polylineWriter = WritePictPolyline;
    return walk;
}();

}  // namespace kvr::pict_export
