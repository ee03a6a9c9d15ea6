// Everything of a DXF file drawn as a point list: POLYLINE entities with
// their VERTEX entities and SEQEND, for point lists and curves, rectangles,
// arcs and wide lines; filled figures are first covered by SOLID entities.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "kvr/dxf_export/dxf_entities.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/export_geometry/arc_approximation.h"
#include "kvr/export_geometry/curve_flattening.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/export_geometry/import_curves.h"

namespace kvr {

namespace {

enum class FigureSource { POINT_LIST, WIDE_LINE, RECTANGLE, ARC };

// The figure of a node as a transformed point list, and whether it is open
// (no closing flag on the POLYLINE).
struct Figure {
    PolyPointsData list;
    bool openFigure = false;
};

FilterStatus PrepareFigure(const ExportNode& node, FigureSource source, Figure& figure) {
    const bool readable = CoordFormatReadable(node);
    switch (source) {
        case FigureSource::WIDE_LINE: {
            const LineData line = readable ? *KindData<LineData>(node) : LineData{};
            figure.openFigure = true;
            figure.list.points = {{line.startX, line.startY}, {line.endX, line.endY}};
            break;
        }
        case FigureSource::RECTANGLE:
            // Already rotated and transformed.
            return RectangleOutlinePoints(node, *KindData<RectangleData>(node), figure.list.points);
        case FigureSource::ARC: {
            ArcData arc = *KindData<ArcData>(node);
            if (!readable) {
                const uint16_t closure = arc.closure;
                arc = ArcData{};
                arc.closure = closure;
            }
            const bool startIsEnd = arc.startX == arc.endX && arc.startY == arc.endY;
            figure.openFigure = (arc.closure & (ARC_CHORD | ARC_PIE)) == 0 && !startIsEnd;
            if (const FilterStatus status = ArcNodeToPolyPoints(arc, figure.list, gDxfWriter.transform)) return status;
            break;
        }
        case FigureSource::POINT_LIST: {
            const PolyPointsData& data = *KindData<PolyPointsData>(node);
            figure.openFigure = !(data.flags & POLY_CLOSED);
            figure.list = data;
            if (!readable) {
                figure.list.box = Box16{};
                std::fill(figure.list.points.begin(), figure.list.points.end(), Point16{});
            }
            if (const FilterStatus status = FlattenPolyPoints(figure.list)) return status;
            break;
        }
    }
    if (const auto rotation = FindNodeRotation(node)) {
        RotateNodePointList(figure.list, rotation->angle, rotation->centre);
    }
    TransformNodePointList(figure.list, gDxfWriter.transform, 0);
    return STATUS_OK;
}

// The colour number of a filling brush (solid, hatched or pattern), or none.
std::optional<uint16_t> FillColorNumber(const ExportNode& node) {
    const BrushAttribute* brush = FindNodeBrush(node);
    if (!brush) return std::nullopt;
    const uint8_t code = static_cast<uint8_t>(brush->styleCode);
    if (code & BRUSH_CODE_SOLID) return RgbToDxfColor(brush->color);
    if (code & BRUSH_CODE_PATTERN) return RgbToDxfColor(brush->pattern ? ColorRefFromBgr(brush->pattern->color1) : 0);
    return std::nullopt;
}

bool IsWhite(uint16_t colourNumber) { return colourNumber == 8 || colourNumber == 15; }

// Vertex text is written in pieces of about this size, so that a long
// outline is not held whole in memory.
constexpr size_t kFlushSize = 1 << 16;

FilterStatus WriteFigure(DxfOutput& output, const ExportNode& node, FigureSource source) {
    Figure figure;
    if (const FilterStatus status = PrepareFigure(node, source, figure)) return status;
    const std::vector<Point16>& points = figure.list.points;
    const PenAttribute* pen = FindNodePen(node);

    if (const auto fill = FillColorNumber(node)) {
        if (!IsWhite(*fill)) {
            if (const FilterStatus status = WriteDxfSolids(output, points, FormatDxfInteger(*fill))) return status;
        } else if (!pen || pen->style == PEN_STYLE_NULL) {
            return STATUS_OK;  // white on white, and no outline: nothing to see
        }
    }

    const std::string layer = DxfLayerName();
    DxfText t = DxfEntityHead("POLYLINE");
    AppendDxfLinetypeAndColor(t, node);
    t.Integer(66, 1).Group(10, "0.0").Group(20, "0.0").Group(30, "0.0");
    if (!figure.openFigure) t.Integer(70, 1);
    if (pen) {
        const DxfWriterState& w = gDxfWriter;
        const std::string width =
            FormatDxfReal(Fixed16ToFloat(pen->widthX.integer, pen->widthX.fraction) / w.divisorY, w.precision);
        t.Group(40, width).Group(41, width);
    }
    const std::string vertexColour = FormatDxfInteger(pen ? RgbToDxfColor(pen->color) : 7);
    for (const Point16& point : points) {
        t.Group(0, "VERTEX").Group(8, layer).Group(62, vertexColour);
        AppendDxfPoint(t, 10, point);
        if (t.str().size() >= kFlushSize) {
            if (const FilterStatus status = output.Write(t)) return status;
            t.clear();
        }
    }
    t.Group(0, "SEQEND").Group(8, layer).Group(62, vertexColour);
    return output.Write(t);
}

}  // namespace

FilterStatus WriteDxfPolyline(DxfOutput& output, const ExportNode& node) {
    if (!KindData<PolyPointsData>(node)) return STATUS_BAD_FORMAT;
    return WriteFigure(output, node, FigureSource::POINT_LIST);
}

FilterStatus WriteDxfWideLine(DxfOutput& output, const ExportNode& node) {
    if (!KindData<LineData>(node)) return STATUS_BAD_FORMAT;
    return WriteFigure(output, node, FigureSource::WIDE_LINE);
}

FilterStatus WriteDxfRectangle(DxfOutput& output, const ExportNode& node) {
    const RectangleData* rectangle = KindData<RectangleData>(node);
    if (!rectangle) return STATUS_BAD_FORMAT;
    if (rectangle->box.x1 == rectangle->box.x0 && rectangle->box.y1 == rectangle->box.y0) return STATUS_OK;
    return WriteFigure(output, node, FigureSource::RECTANGLE);
}

FilterStatus WriteDxfArc(DxfOutput& output, const ExportNode& node) {
    if (!KindData<ArcData>(node)) return STATUS_BAD_FORMAT;
    return WriteFigure(output, node, FigureSource::ARC);
}

FilterStatus RectangleOutlinePoints(const ExportNode& node, const RectangleData& rectangle,
                                    std::vector<Point16>& points) {
    RectangleData r = rectangle;
    if (!CoordFormatReadable(node)) {
        r = RectangleData{};
        r.rounded = rectangle.rounded;
    }
    // The reader stores a corner's ellipse height, then its width; the
    // horizontal size is the width.
    const int16_t cw = r.cornerSizes[0].width;
    const int16_t ch = r.cornerSizes[0].height;
    if (const auto rotation = FindNodeRotation(node)) RotateNodeRectangle(r, rotation->angle, rotation->centre);
    TransformNodeRectangle(r, gDxfWriter.transform, 0);
    const int16_t minX = std::min(r.box.x0, r.box.x1), maxX = std::max(r.box.x0, r.box.x1);
    const int16_t minY = std::min(r.box.y0, r.box.y1), maxY = std::max(r.box.y0, r.box.y1);
    if (!(r.rounded & 1)) {
        points = {{minX, maxY}, {maxX, maxY}, {maxX, minY}, {minX, minY}};
        return STATUS_OK;
    }
    // Each corner is a cubic Bezier; its halves are the 16-bit sizes shifted.
    auto at = [](int32_t x, int32_t y) { return Point16{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    const int16_t hw = static_cast<int16_t>(static_cast<uint16_t>(cw) >> 1);
    const int16_t hh = static_cast<int16_t>(static_cast<uint16_t>(ch) >> 1);
    const Point16 corners[4][4] = {
        {at(minX, maxY - ch), at(minX, maxY - hh), at(minX + hw, maxY), at(minX + cw, maxY)},
        {at(maxX - cw, maxY), at(maxX - hw, maxY), at(maxX, maxY - hh), at(maxX, maxY - ch)},
        {at(maxX, minY + ch), at(maxX, minY + hh), at(maxX - hw, minY), at(maxX - cw, minY)},
        {at(minX + cw, minY), at(minX + hw, minY), at(minX, minY + hh), at(minX, minY + ch)},
    };
    // The step count of the first corner serves all four: its travel in
    // points (1/72 inch) over two.
    int32_t sx = 0, sy = 0;
    for (int i = 1; i < 4; ++i) {
        sx += std::abs(corners[0][i].x - corners[0][i - 1].x);
        sy += std::abs(corners[0][i].y - corners[0][i - 1].y);
    }
    const size_t n = static_cast<size_t>(std::clamp(std::max(sx, sy) / 2 * 72 / 1440, 4, 20));
    points.assign(4 * n, Point16{});
    for (size_t c = 0; c < 4; ++c) EvaluateBezierCurve(corners[c], &points[c * n], 4, n);
    return STATUS_OK;
}

std::vector<SolidCorners> SplitIntoSolids(const std::vector<Point16>& points) {
    std::vector<SolidCorners> solids;
    if (points.size() < 3) return solids;
    // Pieces still to cover, as indexes into points; the last is covered next.
    std::vector<std::vector<size_t>> pending(1);
    pending[0].resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) pending[0][i] = i;
    while (!pending.empty()) {
        const std::vector<size_t> piece = std::move(pending.back());
        pending.pop_back();
        const size_t n = piece.size();
        if (n < 3) continue;
        auto at = [&](size_t i) -> const Point16& { return points[piece[i]]; };
        size_t top = 0;
        for (size_t i = 1; i < n; ++i) {
            if (at(i).y > at(top).y) top = i;
        }
        const size_t next = top + 1 == n ? 0 : top + 1;
        const size_t prev = top == 0 ? n - 1 : top - 1;
        size_t fourth = prev;
        if (n > 3) {
            const size_t after = next + 1 == n ? 0 : next + 1;
            const int16_t low = std::min(at(prev).x, at(after).x), high = std::max(at(prev).x, at(after).x);
            // The highest candidate, the last of equals; the point after the
            // next one is always a candidate.
            bool found = false;
            for (size_t i = 0; i < n; ++i) {
                if (i == top || i == next || i == prev || at(i).x < low || at(i).x > high) continue;
                if (!found || at(i).y >= at(fourth).y) fourth = i;
                found = true;
            }
        }
        solids.push_back({piece[top], piece[next], piece[prev], piece[fourth]});
        if (n == 3) continue;
        // The rest in two pieces, from the fourth corner forward to the
        // previous one, and from the next forward to the fourth corner.
        auto run = [&](size_t from, size_t to) {
            std::vector<size_t> part;
            for (size_t i = from;; i = i + 1 == n ? 0 : i + 1) {
                part.push_back(piece[i]);
                if (i == to) break;
            }
            return part;
        };
        pending.push_back(run(next, fourth));
        pending.push_back(run(fourth, prev));
    }
    return solids;
}

FilterStatus WriteDxfSolids(DxfOutput& output, const std::vector<Point16>& points, const std::string& colour) {
    for (const SolidCorners& s : SplitIntoSolids(points)) {
        DxfText t = DxfEntityHead("SOLID");
        t.Group(62, colour);
        AppendDxfPoint(t, 10, points[s.top]);
        AppendDxfPoint(t, 11, points[s.next]);
        AppendDxfPoint(t, 12, points[s.prev]);
        AppendDxfPoint(t, 13, points[s.fourth]);
        if (const FilterStatus status = output.Write(t)) return status;
    }
    return STATUS_OK;
}

}  // namespace kvr
