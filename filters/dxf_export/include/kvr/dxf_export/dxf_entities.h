// The ENTITIES of a DXF file: the writers of the node kinds and the services
// they share (layer, coordinates, attributes, line type and colour).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvr/dxf_export/dxf_colors.h"
#include "kvr/dxf_export/dxf_groups.h"
#include "kvr/dxf_export/dxf_solids.h"
#include "kvr/export_geometry/node_walk.h"
#include "kvr/exportmodel/export_model.h"
#include "kvrfilter.h"

namespace kvr {

// ---- Services --------------------------------------------------------------

// The layer of every entity: the current page's name, "0" for none.
std::string_view DxfLayerName();

// The groups 0 (the type) and 8 (the layer) that open an entity.
DxfText DxfEntityHead(const char* type);

// Appends the groups code, code + 10 and code + 20 of a transformed point:
// x' and y' in DXF units at the writer's precision, z "0.0".
void AppendDxfPoint(DxfText& text, int code, float x, float y);
inline void AppendDxfPoint(DxfText& text, int code, const Point16& point) {
    AppendDxfPoint(text, code, static_cast<float>(point.x), static_cast<float>(point.y));
}
// The same for a model point: the writer transform first.
void AppendTransformedPoint(DxfText& text, int code, Point16 point);

// The node's own rotation attribute (KindData, CoordFormatReadable and
// NodeRotation come from the node walk).
std::optional<NodeRotation> FindNodeRotation(const ExportNode& node);

const PenAttribute* FindNodePen(const ExportNode& node);
const BrushAttribute* FindNodeBrush(const ExportNode& node);
// A brush's colour: its own, or a pattern brush's foreground colour.
uint32_t BrushColor(const BrushAttribute& brush);

// Groups 6 (line type by pen style) and 62 (the pen's colour, else the
// brush's, else white) of a line-like entity.
void AppendDxfLinetypeAndColor(DxfText& text, const ExportNode& node);
// The value of a colour group from the node's text colour (0 without one).
std::string DxfTextColorValue(const ExportNode& node);

struct DxfTextStyleChoice {
    float height = 0.0f;  // in DXF units
    float angle = 0.0f;   // degrees, counter-clockwise
    DxfTextStyle style = DXF_STYLE_STANDARD;
};
// The TEXT groups 72 (0 left, 1 centre, 2 right) and 73 (0 baseline,
// 1 bottom, 2 middle, 3 top) of a text alignment code; no code is the
// metafile's default, left and top.
struct DxfTextJustification {
    char horizontal = '0';
    char vertical = '0';
};
DxfTextJustification DxfJustificationOf(uint16_t alignment);

// STATUS_NO_FONT when the node has no font attribute.
FilterStatus ChooseDxfTextStyle(const ExportNode& node, DxfTextStyleChoice& choice);

// ---- Writers of the kinds ---------------------------------------------------

FilterStatus WriteDxfLine(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfText(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfPoints(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfGroup(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfComment(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfBitmap(DxfOutput& output, const ExportNode& node);

// Point lists (dxf_polylines.cpp): POLYPOINTS, and the rectangles, arcs and
// wide lines that become POLYLINE entities, filled figures covered by SOLIDs.
FilterStatus WriteDxfPolyline(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfRectangle(DxfOutput& output, const ExportNode& node);
FilterStatus WriteDxfArc(DxfOutput& output, const ExportNode& node);
// A line whose pen is wider than a point: an open POLYLINE of its two ends.
FilterStatus WriteDxfWideLine(DxfOutput& output, const ExportNode& node);

// The outline of a plain or rounded rectangle, rotated and transformed,
// clockwise from the top left; a rounded rectangle's corners are quarters of
// an ellipse of half the corner sizes' width and height.
FilterStatus RectangleOutlinePoints(const ExportNode& node, const RectangleData& rectangle,
                                    std::vector<Point16>& points);
// The points of one rounded corner of the radius: 8 to 32.
size_t RoundCornerPointCount(int32_t radius);

// The SOLID entities that cover the figure (dxf_solids.h).
FilterStatus WriteDxfSolids(DxfOutput& output, const std::vector<Point16>& points, int32_t colour,
                           FillRule rule = FillRule::OUTLINE);

}  // namespace kvr
