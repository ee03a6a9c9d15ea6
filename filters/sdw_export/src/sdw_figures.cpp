// Records of lines, point lists, arcs and rectangles (types 2, 4, 5, 6, 8).
#include <algorithm>

#include "kvr/export_geometry/arc_approximation.h"
#include "kvr/export_geometry/curve_flattening.h"
#include "kvr/sdw_export/sdw_writer.h"

namespace kvr::sdw {

namespace {

Box16 BoxOfPoints(std::span<const Point16> points) {
    if (points.empty()) return Box16{};
    Box16 box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point16& p : points) {
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
}

// One record of a point list: pen (and fill for a polygon), the count and
// the points. box is the record box before its preparation.
FilterStatus WritePointRecord(SdwOutput& output, const ExportNode& node, bool closed, const Box16& box,
                              std::span<const Point16> points) {
    SdwRecord record(closed ? SDW_POLYGON : SDW_POLYLINE);
    AppendSdwRecordBox(record, PrepareSdwRecordBox(node, box));
    AppendSdwPen(record, node, !closed);
    if (closed) AppendSdwBrush(record, node);
    PolyPointsData prepared;
    prepared.points.assign(points.begin(), points.end());
    PrepareSdwPoints(node, prepared);
    record.U16(static_cast<uint16_t>(prepared.points.size()));
    for (const Point16& point : prepared.points) {
        const Point16 moved = SdwOffsetPoint(point);
        record.S16(moved.x).S16(moved.y);
    }
    return output.WriteRecord(record);
}

// A point list as records of type 4 (open) or 5 (closed). The length word
// bounds a record's points: an open list longer than that goes on in
// further records, each starting at the point where the one before ended,
// each with the box of its own points; a closed figure cannot be split
// without changing what it fills, so it ends the conversion.
FilterStatus WritePointListRecords(SdwOutput& output, const ExportNode& node, const std::vector<Point16>& points,
                                   const Box16& box, bool closed) {
    if (closed) {
        if (points.size() > SDW_POLYGON_MAX_POINTS) return STATUS_LIMIT;
        return WritePointRecord(output, node, true, box, points);
    }
    if (points.size() <= SDW_POLYLINE_MAX_POINTS) return WritePointRecord(output, node, false, box, points);
    const std::span<const Point16> all(points);
    for (size_t first = 0;; first += SDW_POLYLINE_MAX_POINTS - 1) {
        const size_t count = std::min(SDW_POLYLINE_MAX_POINTS, all.size() - first);
        const std::span<const Point16> piece = all.subspan(first, count);
        if (const FilterStatus status = WritePointRecord(output, node, false, BoxOfPoints(piece), piece)) {
            return status;
        }
        if (first + count == all.size()) return STATUS_OK;
    }
}

// Coordinates of a format the model cannot hold read as 0.
void ClearUnreadable(const ExportNode& node, std::vector<Point16>& points, Box16& box) {
    if (CoordFormatReadable(node)) return;
    std::fill(points.begin(), points.end(), Point16{});
    box = Box16{};
}

}  // namespace

FilterStatus WriteSdwLine(SdwOutput& output, const ExportNode& node) {
    const LineData* data = KindData<LineData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    LineData line = CoordFormatReadable(node) ? *data : LineData{};
    const Box16 box{std::min(line.startX, line.endX), std::min(line.startY, line.endY),
                    std::max(line.startX, line.endX), std::max(line.startY, line.endY)};
    SdwRecord record(SDW_LINE);
    AppendSdwRecordBox(record, PrepareSdwRecordBox(node, box));
    PrepareSdwLine(node, line);
    const Point16 start = SdwOffsetPoint({line.startX, line.startY});
    const Point16 end = SdwOffsetPoint({line.endX, line.endY});
    record.S16(start.x).S16(start.y).S16(end.x).S16(end.y);
    AppendSdwPen(record, node, true);
    return output.WriteRecord(record);
}

FilterStatus WriteSdwPolyPoints(SdwOutput& output, const ExportNode& node) {
    const PolyPointsData* data = KindData<PolyPointsData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    PolyPointsData list = *data;
    ClearUnreadable(node, list.points, list.box);
    // Curves are written as the polylines that trace them.
    if (const FilterStatus status = FlattenPolyPoints(list)) return status;
    return WritePointListRecords(output, node, list.points, list.box, (list.flags & POLY_CLOSED) != 0);
}

FilterStatus WriteSdwArc(SdwOutput& output, const ExportNode& node) {
    const ArcData* data = KindData<ArcData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    ArcData arc = *data;
    if (!CoordFormatReadable(node)) {
        arc = ArcData{};
        arc.closure = data->closure;
    }
    // Chords, pies and whole ellipses are closed figures.
    const bool startIsEnd = arc.startX == arc.endX && arc.startY == arc.endY;
    const bool closed = (arc.closure & (ARC_CHORD | ARC_PIE)) != 0 || startIsEnd;
    const Box16 box = arc.box;
    PolyPointsData list;
    if (const FilterStatus status = ArcNodeToPolyPoints(arc, list, gSdw.transform)) return status;
    return WritePointListRecords(output, node, list.points, box, closed);
}

FilterStatus WriteSdwRectangle(SdwOutput& output, const ExportNode& node) {
    const RectangleData* data = KindData<RectangleData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    RectangleData rectangle = *data;
    if (!CoordFormatReadable(node)) {
        rectangle = RectangleData{};
        rectangle.rounded = data->rounded;
    }
    const bool rounded = (rectangle.rounded & 1) != 0;
    SdwRecord record(rounded ? SDW_ROUND_RECTANGLE : SDW_RECTANGLE);
    const Box16 box = PrepareSdwRecordBox(node, rectangle.box);
    AppendSdwRecordBox(record, box);
    const Box16 moved = SdwOffsetBox(box);
    const int16_t l = moved.x0, t = moved.y0, r = moved.x1, b = moved.y1;
    record.S16(l).S16(t).S16(r).S16(b);
    AppendSdwPen(record, node, false);
    AppendSdwBrush(record, node);
    if (!rounded) {
        for (const Point16& corner : {Point16{l, t}, Point16{r, t}, Point16{r, b}, Point16{l, b}}) {
            record.S16(corner.x).S16(corner.y);
        }
        return output.WriteRecord(record);
    }
    const int16_t w = SdwSize(node.flags, rectangle.cornerSizes[0].width);
    const int16_t h = SdwSize(node.flags, rectangle.cornerSizes[0].height);
    record.S16(w).S16(h);
    // Halves of the corner sizes taken as unsigned words.
    const int16_t w2 = static_cast<int16_t>(static_cast<uint16_t>(w) >> 1);
    const int16_t h2 = static_cast<int16_t>(static_cast<uint16_t>(h) >> 1);
    auto at = [](int32_t x, int32_t y) { return Point16{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    // Four points a corner, each run from the end of one straight edge round
    // the corner to the start of the next.
    const Point16 points[16] = {
        at(l, t + h),     at(l, t + h2),     at(l + w2, t),     at(l + w, t),
        at(r - w, t),     at(r - w2, t),     at(r, t + h2),     at(r, t + h),
        at(r, b - h),     at(r, b - h2),     at(r - w2, b),     at(r - w, b),
        at(l + w, b),     at(l + w2, b),     at(l, b - h2),     at(l, b - h),
    };
    for (const Point16& point : points) record.S16(point.x).S16(point.y);
    return output.WriteRecord(record);
}

}  // namespace kvr::sdw
