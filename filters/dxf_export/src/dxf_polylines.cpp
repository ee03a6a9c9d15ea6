// Everything of a DXF file drawn as a point list: POLYLINE entities with
// their VERTEX entities and SEQEND, for point lists and curves, rectangles,
// arcs and wide lines; filled figures are first covered by SOLID entities.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "kvr/dxf_export/dxf_entities.h"
#include "kvr/dxf_export/dxf_solids.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/export_geometry/arc_approximation.h"
#include "kvr/export_geometry/curve_flattening.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/export_geometry/import_curves.h"

namespace kvr {

namespace {

Point16 Corner16(int32_t x, int32_t y) { return Point16{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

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

bool IsWhite(uint16_t colourNumber) { return colourNumber == DXF_COLOR_WHITE; }

FilterStatus WriteFigure(DxfOutput& output, const ExportNode& node, FigureSource source) {
    Figure figure;
    if (const FilterStatus status = PrepareFigure(node, source, figure)) return status;
    const std::vector<Point16>& points = figure.list.points;
    const PenAttribute* pen = FindNodePen(node);

    // Rings joined by seams are filled under their fill rule; their outlines
    // come as nodes of their own, so the seamed outline itself is not drawn.
    const uint16_t flags = source == FigureSource::POINT_LIST ? figure.list.flags : 0;
    const bool seamed = (flags & POLY_SEAMED) != 0;
    const FillRule rule = !seamed ? FillRule::OUTLINE : (flags & POLY_WINDING) ? FillRule::NON_ZERO : FillRule::EVEN_ODD;
    if (const auto fill = FillColorNumber(node)) {
        if (!IsWhite(*fill)) {
            if (const FilterStatus status = WriteDxfSolids(output, points, *fill, rule)) return status;
        } else if (!pen || pen->style == PEN_STYLE_NULL) {
            return STATUS_OK;  // white on white, and no outline: nothing to see
        }
    }
    if (seamed && (!pen || pen->style == PEN_STYLE_NULL)) return STATUS_OK;

    const std::string_view layer = DxfLayerName();
    DxfText t = DxfEntityHead("POLYLINE");
    AppendDxfLinetypeAndColor(t, node);
    t.Integer(66, 1).Group(10, "0.0").Group(20, "0.0").Group(30, "0.0");
    if (!figure.openFigure) t.Integer(70, 1);
    if (pen) {
        const DxfWriterState& w = gDxfWriter;
        const float width = Fixed16ToFloat(pen->widthX.integer, pen->widthX.fraction) / w.divisorY;
        t.Real(40, width, w.precision).Real(41, width, w.precision);
    }
    const int32_t vertexColour = pen ? RgbToDxfColor(pen->color) : DXF_COLOR_BLACK;
    // Every VERTEX opens with the same groups.
    DxfText vertexHead;
    vertexHead.Group(0, "VERTEX").Group(8, layer).Integer(62, vertexColour);
    for (const Point16& point : points) {
        t.Append(vertexHead.str());
        AppendDxfPoint(t, 10, point);
        if (t.size() >= kDxfFlushSize) {
            if (const FilterStatus status = output.Write(t)) return status;
            t.clear();
        }
    }
    t.Group(0, "SEQEND").Group(8, layer).Integer(62, vertexColour);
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
    // The corner ellipse's width and height (the reader stores the height
    // first); each corner is a quarter of that ellipse.
    const int32_t ellipseWidth = std::abs(static_cast<int32_t>(r.cornerSizes[0].width));
    const int32_t ellipseHeight = std::abs(static_cast<int32_t>(r.cornerSizes[0].height));
    if (const auto rotation = FindNodeRotation(node)) RotateNodeRectangle(r, rotation->angle, rotation->centre);
    TransformNodeRectangle(r, gDxfWriter.transform, 0);
    const int32_t minX = std::min(r.box.x0, r.box.x1), maxX = std::max(r.box.x0, r.box.x1);
    const int32_t minY = std::min(r.box.y0, r.box.y1), maxY = std::max(r.box.y0, r.box.y1);
    if (!(r.rounded & 1)) {
        points = {Corner16(minX, maxY), Corner16(maxX, maxY), Corner16(maxX, minY), Corner16(minX, minY)};
        return STATUS_OK;
    }
    // Radii of half the ellipse, at most half the rectangle, as GDI draws them.
    const int32_t rx = std::min(ellipseWidth / 2, (maxX - minX) / 2);
    const int32_t ry = std::min(ellipseHeight / 2, (maxY - minY) / 2);
    const size_t n = RoundCornerPointCount(std::max(rx, ry));
    // Corners clockwise from the top left, each from the straight side it
    // leaves to the one it joins: centre and the signs of the quarter.
    struct Quarter {
        int32_t cx, cy, sx, sy;
        bool fromVertical;  // starts on the vertical side
    };
    const Quarter quarters[4] = {
        {minX + rx, maxY - ry, -1, +1, true},
        {maxX - rx, maxY - ry, +1, +1, false},
        {maxX - rx, minY + ry, +1, -1, true},
        {minX + rx, minY + ry, -1, -1, false},
    };
    points.clear();
    points.reserve(4 * n);
    for (const Quarter& q : quarters) {
        for (size_t k = 0; k < n; ++k) {
            // At 0 degrees the point lies on the horizontal side, at 90 on the vertical one.
            const size_t step = q.fromVertical ? n - 1 - k : k;
            const double angle = std::numbers::pi / 2 * static_cast<double>(step) / static_cast<double>(n - 1);
            const double dx = std::round(rx * std::sin(angle)), dy = std::round(ry * std::cos(angle));
            points.push_back(Corner16(q.cx + q.sx * static_cast<int32_t>(dx), q.cy + q.sy * static_cast<int32_t>(dy)));
        }
    }
    return STATUS_OK;
}

size_t RoundCornerPointCount(int32_t radius) {
    // A point per twentieth of an inch of radius in 1/1440-inch units, and
    // never fewer than a step of 13 degrees.
    return static_cast<size_t>(std::clamp<int32_t>(radius / 72, 8, 32));
}

FilterStatus WriteDxfSolids(DxfOutput& output, const std::vector<Point16>& points, int32_t colour, FillRule rule) {
    DxfText head = DxfEntityHead("SOLID");
    head.Integer(62, colour);
    DxfText t;
    for (const SolidQuad& quad : CoverWithSolids(points, rule)) {
        t.Append(head.str());
        for (int corner = 0; corner < 4; ++corner) {
            AppendDxfPoint(t, 10 + corner, quad.corners[corner].x, quad.corners[corner].y);
        }
        if (t.size() >= kDxfFlushSize) {
            if (const FilterStatus status = output.Write(t)) return status;
            t.clear();
        }
    }
    return output.Write(t);
}

}  // namespace kvr
