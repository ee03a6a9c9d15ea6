// The GOCA orders of the drawing: every shape becomes a two-point line, a
// polyline or an area outlined by a polyline, in 16-bit coordinates with x
// to the right and y upward; colours are indexes into the document's table.
#include <algorithm>

#include "kvr/drawmodel/arcs.h"
#include "kvr/drawmodel/curves.h"
#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/shapes.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/options.h"
#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_bytes.h"
#include "kvr/met_export/met_writer.h"

namespace kvr::met_export {

ProgressStep gMetProgress;

namespace {

using namespace goca;

// Bytes of the attribute orders before an outline's points, and of the area
// orders around them.
constexpr uint32_t kPointObjectOverhead = 18;
constexpr uint32_t kLineObjectSize = 18;

uint8_t PatternSymbol(uint8_t fillStyle) {
    if ((fillStyle & 0xF0) == FILL_HATCHED) {
        switch (fillStyle & 0x0F) {
            case 0: return 0x0A;
            case 1: return 0x09;
            case 2: return 0x0D;
            case 3: return 0x0B;
            default: return 0x00;
        }
    }
    if (fillStyle == FILL_SOLID) return 0x10;
    if ((fillStyle & 0xF0) == 0) return 0x40;
    return 0x00;
}

uint8_t LineType(uint8_t penStyle) {
    switch (penStyle) {
        case PEN_SOLID: return 7;
        case PEN_DASH: return 2;
        case PEN_DOT: return 1;
        case PEN_DASH_DOT: return 3;
        case PEN_DASH_DOT_DOT: return 6;
        case PEN_NONE: return 8;
        default: return 0;
    }
}

// The width byte holds 255 at most; a width of 0 draws 1 wide.
uint8_t LineWidth(uint16_t penWidth) {
    if (penWidth == 0) return 1;
    return static_cast<uint8_t>(std::min<uint16_t>(penWidth, 255));
}

FilterStatus WriteSetPatPos(uint8_t fillStyle) {
    MetBytes order;
    order.U8(ORDER_SET_PAT_POS).U8(PatternSymbol(fillStyle));
    return WriteOrders(order);
}

// Line type, pen colour and width, in the order the caller names.
FilterStatus WriteLineType(uint8_t penStyle) {
    MetBytes order;
    order.U8(ORDER_SET_LINE_TYPE).U8(LineType(penStyle));
    return WriteOrders(order);
}

FilterStatus WriteLineWidth(uint16_t penWidth) {
    MetBytes order;
    order.U8(ORDER_SET_LINE_WIDTH).U8(LineWidth(penWidth));
    return WriteOrders(order);
}

void AppendPoint(MetBytes& order, PointF point) {
    const int16_t x = Coord16(point.x);
    const int16_t y = Coord16(point.y);
    MergeExtentPoint(x, y);
    order.Le16(x).Le16(y);
}

FilterStatus WriteSetCurrentPosition(PointF point) {
    MetBytes order;
    order.U8(ORDER_SET_CUR_POS).U8(4);
    AppendPoint(order, point);
    return WriteOrders(order);
}

// The fill colour of a pattern, and of the hatches drawn in the second colour.
uint32_t FillOrderColor(const DrawObject& object) {
    const uint8_t style = object.fillStyle;
    const bool hatchInPatternColor = (style & 0xF0) == FILL_HATCHED && (style & 0x0C) != 0;
    return (style & FILL_PATTERN) || hatchInPatternColor ? object.patternColor : object.fillColor;
}

// Keeps point 0 and every point (each second one above the thinning
// threshold) that differs from the point before it in the input.
void DropRepeatedPoints(PointList& points) {
    if (points.size() < 2) return;
    const size_t step = points.size() > kThinningThreshold ? 2 : 1;
    size_t kept = 1;
    for (size_t i = 1; i < points.size(); i += step) {
        if (points[i] != points[i - 1]) points[kept++] = points[i];
    }
    points.resize(kept);
}

// The outline of a point object, as an area when it is closed and filled.
FilterStatus WritePointObject(DrawObject* object) {
    PointList& points = object->points;
    if (points.empty()) return STATUS_OK;
    DropRepeatedPoints(points);
    const bool area = object->kind == KIND_POLYGON && object->fillStyle != FILL_HOLLOW;
    // A hollow closed outline is drawn with its closing edge.
    if (object->kind == KIND_POLYGON && !area && points.size() > 1 && points.back() != points.front()) {
        points.push_back(points.front());
    }
    const uint64_t estimate = 4ull * points.size() + kPointObjectOverhead;
    if (FilterStatus status = MakeRoomFor(static_cast<uint32_t>(std::min<uint64_t>(estimate, kGraphDataLimit))))
        return status;

    if (FilterStatus status = WriteSetPatPos(object->fillStyle)) return status;
    if (FilterStatus status = WriteSetIndexedColor(FillOrderColor(*object))) return status;
    if (area) {
        MetBytes begin;
        begin.U8(ORDER_BEGIN_AREA).U8(object->penStyle == PEN_NONE ? 0x80 : 0xC0);
        if (FilterStatus status = WriteOrders(begin)) return status;
    }
    if (FilterStatus status = WriteLineType(object->penStyle)) return status;
    if (FilterStatus status = WriteSetIndexedColor(object->penColor)) return status;
    if (FilterStatus status = WriteLineWidth(object->penWidth)) return status;
    if (area) {
        MetBytes element;
        element.U8(ORDER_BEGIN_ELEMENT).Bytes({0x04, 0x81, 0x00, 0x00, 0x00});
        if (FilterStatus status = WriteOrders(element)) return status;
    }
    if (FilterStatus status = WriteSetCurrentPosition(points[0])) return status;
    for (size_t first = 1; first < points.size(); first += kMaxLineAtCpPoints) {
        const size_t count = std::min<size_t>(kMaxLineAtCpPoints, points.size() - first);
        // An outline longer than a field holds goes on in the next one.
        if (FilterStatus status = MakeRoomFor(static_cast<uint32_t>(2 + 4 * count))) return status;
        MetBytes order;
        order.U8(ORDER_LINE_AT_CP).U8(static_cast<uint32_t>(4 * count));
        for (size_t i = first; i < first + count; ++i) AppendPoint(order, points[i]);
        if (FilterStatus status = WriteOrders(order)) return status;
    }
    if (area) {
        MetBytes end;
        end.Bytes({ORDER_END_ELEMENT, 0x00, ORDER_END_AREA, 0x00});
        if (FilterStatus status = WriteOrders(end)) return status;
    }
    object->points = PointList{};
    return STATUS_OK;
}

FilterStatus WriteMetPolyline(DrawObject* object) {
    if (object->points.empty()) return STATUS_OK;
    TransformPointList(object->points.data(), object->points.size(), object, 0);
    return WritePointObject(object);
}

FilterStatus WriteMetPolygon(DrawObject* object) { return WriteMetPolyline(object); }

FilterStatus WriteMetLine(DrawObject* object) {
    TransformLinePoints(object, 0);
    if (FilterStatus status = WriteSetPatPos(FILL_HOLLOW)) return status;
    if (FilterStatus status = MakeRoomFor(kLineObjectSize)) return status;
    if (FilterStatus status = WriteSetIndexedColor(object->penColor)) return status;
    if (FilterStatus status = WriteLineType(object->penStyle)) return status;
    if (FilterStatus status = WriteLineWidth(object->penWidth)) return status;
    MetBytes order;
    order.U8(ORDER_LINE).U8(8);
    AppendPoint(order, {object->startX, object->startY});
    AppendPoint(order, {object->endX, object->endY});
    return WriteOrders(order);
}

bool OrientationsEqual() { return gWriter.pageOrientation == gWriter.targetOrientation; }

// The arc's points, walked so that it keeps its direction once mirrored.
FilterStatus ArcPoints(DrawObject* object, bool clockwise) {
    const bool polyline = clockwise ? !OrientationsEqual() : OrientationsEqual();
    return polyline ? ArcToPolyline(object) : ArcToPolygon(object);
}

FilterStatus WriteMetArc(DrawObject* object) {
    const bool clockwise = object->kind == KIND_CLOCKWISE_ARC;
    object->fillStyle = FILL_HOLLOW;
    if (FilterStatus status = ArcPoints(object, clockwise)) return status;
    return WriteMetPolyline(object);
}

FilterStatus WriteMetChord(DrawObject* object) {
    if (FilterStatus status = ArcPoints(object, false)) return status;
    if (!object->points.empty()) object->points.push_back(object->points.front());
    object->kind = KIND_POLYGON;
    return WriteMetPolygon(object);
}

FilterStatus WriteMetPie(DrawObject* object) {
    const BoxF rect = object->arcRect;
    if (FilterStatus status = ArcPoints(object, false)) return status;
    if (!object->points.empty()) {
        const PointF apex{((rect.x1 + rect.x2) + 1.0f) * 0.5f, ((rect.y1 + rect.y2) + 1.0f) * 0.5f};
        const PointF first = object->points.front();
        object->points.push_back(apex);
        object->points.push_back(first);
    }
    object->kind = KIND_POLYGON;
    return WriteMetPolygon(object);
}

FilterStatus WriteMetRectangle(DrawObject* object) {
    RectangleToPolygon(object);
    return WriteMetPolygon(object);
}

FilterStatus WriteMetEllipse(DrawObject* object) {
    if (FilterStatus status = ConvertEllipseToPolygon(object)) return status;
    object->kind = KIND_POLYGON;
    return WriteMetPolygon(object);
}

FilterStatus WriteMetParabola(DrawObject* object) {
    if (FilterStatus status = FlattenParabola(object)) return status;
    object->kind = KIND_OPEN_PARABOLA;
    return WriteMetPolyline(object);
}

// A spline is drawn as its control polygon.
FilterStatus WriteMetSpline(DrawObject* object) {
    object->kind = KIND_OPEN_SPLINE;
    return WriteMetPolyline(object);
}

FilterStatus WriteMetBezier(DrawObject* object) {
    if (FilterStatus status = FlattenBezier(object)) return status;
    return WriteMetPolyline(object);
}

FilterStatus BeginMetComposite(DrawObject*) {
    ++gMet.groupDepth;
    return STATUS_OK;
}

FilterStatus BeginMetPath(DrawObject*) {
    ++gMet.pathDepth;
    return STATUS_OK;
}

FilterStatus IgnoreMetObject(DrawObject*) { return STATUS_OK; }

// Progress after each object written: 64-bit products, so that drawings of
// more than 65535 objects do not wrap.
FilterStatus ReportObjectDone() {
    const FilterOptions* options = gOptions;
    if (!options || !options->progressProc || gMet.objectCount == 0) return STATUS_OK;
    ++gMet.objectsDone;
    const auto range = static_cast<uint16_t>(options->progressEnd - options->progressStart);
    const uint64_t done = std::min(gMet.objectsDone, gMet.objectCount);
    const auto value = static_cast<uint16_t>(options->progressStart + uint64_t{range} * done / gMet.objectCount);
    if (value == gMetProgress.lastReported) return STATUS_OK;
    gMetProgress.lastReported = value;
    return static_cast<FilterStatus>(options->progressProc(value));
}

}  // namespace

const MetKindEntry MetKindTable[kMetKindRows] = {
    {"Arc", 0, WriteMetArc},
    {"Polygon (closed)", 1, WriteMetPolygon},
    {"Composite", 2, BeginMetComposite},
    {"Ellipse", 3, WriteMetEllipse},
    {"NULL", 4, IgnoreMetObject},
    {"Label", 5, WriteLabelOrders},
    {"Line", 6, WriteMetLine},
    {"NULL", 7, IgnoreMetObject},
    {"Polygon (open)", 8, WriteMetPolyline},
    {"Pie", 9, WriteMetPie},
    {"Rectangle", 10, WriteMetRectangle},
    {"Round Rect", 11, WriteMetRectangle},
    {"NULL", 12, IgnoreMetObject},
    {"Chord", 13, WriteMetChord},
    {"Clockwise_arc", 14, WriteMetArc},
    {"Closed_parabola", 15, WriteMetParabola},
    {"Closed_spline", 16, WriteMetSpline},
    {"Closed_path", 17, BeginMetPath},
    {"Open_parabola", 18, WriteMetParabola},
    {"Open_spline", 19, WriteMetSpline},
    {"Open_path", 20, BeginMetPath},
    {"NULL", 21, IgnoreMetObject},
    {"Bitmap", 22, WriteBitbltOrder},
    {"Open_bezier", 23, WriteMetBezier},
    {"Closed_bezier", 24, WriteMetBezier},
    {"Text", 25, IgnoreMetObject},
    {"Vbm", 26, WriteBitbltOrder},
    {"Clip_path", 27, BeginMetPath},
    {"TILED_PATH", 28, BeginMetPath},
};

// LibreOffice draws no line in black until something drawn has set the line
// colour of its page: a line in another colour, or an area without a
// boundary. An area without a boundary and without figures does that and
// draws nothing, for LibreOffice and for every other reader.
FilterStatus WriteLineColorReset() {
    MetBytes order;
    order.Bytes({ORDER_BEGIN_AREA, 0x80, ORDER_END_AREA, 0x00});
    return WriteOrders(order);
}

FilterStatus WriteSetIndexedColor(uint32_t color) {
    MetBytes order;
    order.U8(ORDER_SET_INDEXED_COLOR).Bytes({0x04, 0x00}).U8(FindColorIndex(color)).Bytes({0x00, 0x00});
    return WriteOrders(order);
}

void MergeExtentPoint(float x, float y) {
    BoxF& e = gMet.extent;
    e.x1 = std::min(e.x1, x);
    e.y1 = std::min(e.y1, y);
    e.x2 = std::max(e.x2, x);
    e.y2 = std::max(e.y2, y);
}

FilterStatus WriteGraphicsOrders(DrawObject* first) {
    for (DrawObject* object = first; object; object = object->next.get()) {
        // Kinds past the table's rows write nothing.
        if (object->kind < kMetKindRows) {
            if (FilterStatus status = MetKindTable[object->kind].handler(object)) return status;
        }
        if (IsPathKind(object->kind)) {
            if (FilterStatus status = WriteGraphicsOrders(object->firstChild.get())) return status;
            if (gMet.pathDepth >= 0) --gMet.pathDepth;
        } else if (object->kind == KIND_COMPOSITE) {
            if (FilterStatus status = WriteGraphicsOrders(object->firstChild.get())) return status;
            if (gMet.groupDepth >= 0) --gMet.groupDepth;
        }
        if (FilterStatus status = ReportObjectDone()) return status;
    }
    return STATUS_OK;
}

}  // namespace kvr::met_export
