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

// The greatest span of coordinates, and of the resolution's integer part
// (hRes and vRes are Fixed), the picture holds.
constexpr int32_t kMaxSpan = 0x7FFF;

// The least whole factor that brings value within kMaxSpan.
int32_t FitFactor(int32_t value) { return std::max<int32_t>(1, (value + kMaxSpan - 1) / kMaxSpan); }

// The 54 bytes from picSize to the Clip's rectangle. Rectangles are top,
// left, bottom, right: picFrame in points, srcRect (and the clip) in PICT
// units.
struct FixedRegion {
    // The defaults are the placeholder that WritePictHeader puts down before the walk.
    // WritePictTrailer fills in all four fields once the length and the pens' reach are known, so
    // a file whose walk failed keeps these values.
    uint16_t picSize = 0xFFFF;
    int16_t picFrame[4] = {0, 0, -1, -1};
    int16_t srcRect[4] = {0, 0, -1, -1};
    uint32_t resolution = 0;  // hRes and vRes as Fixed; 0 in the placeholder
};

// Called twice for one picture, the second time over the bytes of the first. Each field goes out
// unconditionally and at a fixed width, which keeps both passes at 54 bytes; a field written only
// sometimes would shift or overwrite the drawing opcodes behind it.
FilterStatus WriteFixedRegion(const FixedRegion& region) {
    EmitPictWord(region.picSize);
    for (int16_t edge : region.picFrame) EmitPictWord(static_cast<uint16_t>(edge));
    EmitPictOpcode(OP_VERSION);
    EmitPictWord(kVersion2Word);
    EmitPictOpcode(OP_HEADER_OP);
    EmitPictWord(static_cast<uint16_t>(kExtendedHeaderOpVersion));
    EmitPictWord(0);
    // One value serves as both hRes and vRes because ComputePictScales gives both axes the same
    // factor.
    EmitPictLong(region.resolution);
    EmitPictLong(region.resolution);
    for (int16_t edge : region.srcRect) EmitPictWord(static_cast<uint16_t>(edge));
    EmitPictLong(0);
    EmitPictOpcode(OP_DEF_HILITE);
    EmitPictOpcode(OP_CLIP);
    EmitPictWord(kRectRegionSize);
    for (int16_t edge : region.srcRect) EmitPictWord(static_cast<uint16_t>(edge));
    return gPict.status;
}

// The frame in PICT units.
Box16 ScaledFrame(const Box16& frame) {
    // Divides by the scales in gPict, so those must be set before the first call.
    return {ScaleX(frame.x0), ScaleY(frame.y0), ScaleX(frame.x1), ScaleY(frame.y1)};
}

// The kinds whose writers draw an outline with the object's pen.
bool OutlinesWithPen(const ShapeObject& object) {
    // Keep this list in step with the writers: a kind that draws with the pen but is missing here
    // gets its pen cut at the right or bottom edge.
    if (HasNullPen(object)) return false;
    switch (object.kind) {
        case KIND_ARC:
        case KIND_CLOCKWISE_ARC:
        case KIND_POLYGON:
        case KIND_POLYLINE:
        case KIND_ELLIPSE:
        case KIND_LINE:
        case KIND_PIE:
        case KIND_CHORD:
        case KIND_RECTANGLE:
        case KIND_ROUND_RECT:
        case KIND_OPEN_BEZIER:
        case KIND_CLOSED_BEZIER:
        case KIND_OPEN_SPLINE:
        case KIND_CLOSED_SPLINE:
        case KIND_OPEN_PARABOLA:
        case KIND_CLOSED_PARABOLA: return true;
        default: return false;
    }
}

// QuickDraw's pen hangs right of and below its path: an outline that reaches
// the frame's right or bottom edge widens the frame by its pen there, so
// that the pen is not cut. Nothing else widens it: the frame is the
// metafile's.
FilterStatus WidenPictFrame(const ShapeObject& object, ExtentsPlace place) {
    if (place != ExtentsPlace::OBJECT || !OutlinesWithPen(object)) return STATUS_OK;
    // The box is mirrored and scaled to the space of gPict.frame. The pen widths need no scaling
    // here, as SetScaledPenSize stores the scaled widths back in the object.
    const Box16 box = ScaledFrame(MirroredBox(object.box));
    const int16_t right = std::max(box.x0, box.x1), bottom = std::max(box.y0, box.y1);
    const Box16& frame = gPict.frame;
    // Only an outline that ends inside the frame counts; one already past the edge is left to be
    // cut. With the frame's right at 1000, an outline ending at 998 with a pen of 5 moves penRight
    // to 1003. The sum is taken in 32 bits, since it can pass the 16-bit range before the clamp.
    if (right <= frame.x1 && right + int32_t{object.penWidthX} > frame.x1) {
        gPict.penRight = std::max(gPict.penRight, ClampToInt16(int32_t{right} + object.penWidthX));
    }
    if (bottom <= frame.y1 && bottom + int32_t{object.penWidthY} > frame.y1) {
        gPict.penBottom = std::max(gPict.penBottom, ClampToInt16(int32_t{bottom} + object.penWidthY));
    }
    return STATUS_OK;
}

// A PICT coordinate in 72-dpi points.
int16_t InPoints(int32_t value, double pointsPerUnit) {
    return ClampToInt16(static_cast<int32_t>(std::lround(value * pointsPerUnit)));
}

}  // namespace

PictScales ComputePictScales(const PictSource& source) {
    const Box16& f = source.frame;
    // The largest of the three factors is used on both axes, which keeps the proportions. A span
    // of 40000 gives (40000 + 32766) / 32767 = 2, so it is drawn as 20000 units. Differences are
    // taken in 32 bits because two 16-bit edges can lie 65535 apart, which gives a factor of 3.
    const int32_t factor = std::max({FitFactor(std::abs(int32_t{f.x1} - f.x0)), FitFactor(std::abs(int32_t{f.y1} - f.y0)),
                                     FitFactor(source.unitsPerInch)});
    PictScales scales;
    scales.x = scales.y = static_cast<float>(factor);
    return scales;
}

Box16 MirroredBox(const Box16& box) {
    Box16 result = box;
    // A target of -1 means no mirroring, and the box comes back as it is.
    if (gTargetOrientation == -1) return result;
    const int32_t sumX = int32_t{gMirrorBox.minX} + gMirrorBox.maxX;
    const int32_t sumY = int32_t{gMirrorBox.minY} + gMirrorBox.maxY;
    if (OrientationFlipsX(gPageOrientation, gTargetOrientation)) {
        // Each new edge comes from the opposite old one, so an ordered box stays ordered. In a
        // mirror box from 0 to 1000, the edges 100 and 300 become 700 and 900. Reading from box,
        // not result, keeps the first assignment from spoiling the second.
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

FilterStatus WritePictTrailer(const PictSource& source) {
    // The end opcode comes before the length is taken, so picSize counts it. An earlier write
    // error also ends the trailer here, as the status in gPict sticks.
    if (EmitPictOpcode(OP_END_OF_PICTURE)) return gPict.status;
    const int64_t length = TellPaged(gPict.output);
    const uint32_t start = gPict.macHeader ? kMacHeaderSize : 0;
    // Skips the Mac header, so that the final region lands exactly on the placeholder. The
    // comparison is in 64 bits, so a negative length is caught too.
    if (length < start || SeekPaged(gPict.output, static_cast<int32_t>(start), 0) != 0) {
        gPict.status = STATUS_WRITE;
        return gPict.status;
    }
    const Box16 f{gPict.frame.x0, gPict.frame.y0, std::max(gPict.frame.x1, gPict.penRight),
                  std::max(gPict.frame.y1, gPict.penBottom)};
    // PICT units per inch: 1440 metafile units at factor 1 stay 1440, and a frame 2880 wide then
    // measures 2880 * 72 / 1440 = 144 points.
    const double resolution = static_cast<double>(source.unitsPerInch) / gPict.xScale;
    const double pointsPerUnit = 72.0 / resolution;
    FixedRegion region;
    // Keeps the low 16 bits only: a picture of 70000 bytes stores 4464.
    region.picSize = static_cast<uint16_t>(length - start);
    const int16_t picFrame[4] = {InPoints(f.y0, pointsPerUnit), InPoints(f.x0, pointsPerUnit),
                                 InPoints(f.y1, pointsPerUnit), InPoints(f.x1, pointsPerUnit)};
    const int16_t srcRect[4] = {f.y0, f.x0, f.y1, f.x1};
    std::copy(std::begin(picFrame), std::end(picFrame), region.picFrame);
    std::copy(std::begin(srcRect), std::end(srcRect), region.srcRect);
    // The factor holds the resolution to 32767 at most, so the Fixed value still fits a signed
    // 32-bit long.
    region.resolution = static_cast<uint32_t>(std::lround(resolution * 65536.0));
    // The output is left positioned behind this region, not at the end of the file.
    return WriteFixedRegion(region);
}

FilterStatus WritePictFile(PagedFile* output, ShapeObject* first, const PictSource& source,
                           const FilterOptions* options) {
    // Must come first, as it clears the scales, frame and pen reach set below.
    ResetPictWriter(output, options);
    ResetWalkState();
    gApplyScale = true;
    // QuickDraw's y axis points down.
    gTargetOrientation = 0;
    const PictScales scales = ComputePictScales(source);
    gPict.xScale = scales.x;
    gPict.yScale = scales.y;
    // The width given to cosmetic pens: 1440 units per inch at factor 1 make 20, and coarse
    // resolutions still get 1.
    gPict.onePointPen = ClampToInt16(std::max<long>(1, std::lround(source.unitsPerInch / scales.x / 72.0)));
    const Box16 frame = ScaledFrame(source.frame);
    // WidenPictFrame and WritePictClip compare against ordered edges.
    gPict.frame = {std::min(frame.x0, frame.x1), std::min(frame.y0, frame.y1), std::max(frame.x0, frame.x1),
                   std::max(frame.y0, frame.y1)};
    // Starting at the frame's own edges leaves the frame unchanged when no pen reaches over them.
    gPict.penRight = gPict.frame.x1;
    gPict.penBottom = gPict.frame.y1;
    if (WritePictHeader()) return gPict.status;
    if (options && options->progressProc) CountObjects(first);
    if (FilterStatus status = WriteObjectList(first, kPictWalk, options)) return status;
    return WritePictTrailer(source);
}

const std::array<KindEntry, KIND_COUNT> kPictKindTable = [] {
    std::array<KindEntry, KIND_COUNT> table{};
    // Kinds without a row below keep IgnoreObject. The counter is 8 bits wide, so KIND_COUNT has
    // to stay below 256 for the loop to end.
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
    // Needs kPictKindTable built already, which its place above in the same file ensures.
    walk.kindTable = kPictKindTable;
    walk.beforeObject = SetPenModeBeforeObject;
    walk.afterObject = WidenPictFrame;
    walk.polygonWriter = WritePictPolygon;
    walk.polylineWriter = WritePictPolyline;
    return walk;
}();

}  // namespace kvr::pict_export
