// The ENTITIES writers of lines, points, texts and groups, and the services
// every entity writer shares.
#include "kvr/dxf_export/dxf_entities.h"

#include <cmath>

#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/exportmodel/fixed_point.h"

namespace kvr {

// ---- Services --------------------------------------------------------------

std::string_view DxfLayerName() {
    const ExportPage* page = gDxfWriter.cursor.page;
    if (page && !page->name.empty()) return page->name;
    return "0";
}

void AppendDxfPoint(DxfText& text, int code, float modelX, float modelY) {
    const DxfWriterState& w = gDxfWriter;
    const float x = (modelX + w.offsetX) / w.divisorX;
    const float y = (modelY + w.offsetY) / w.divisorY;
    text.Real(code, x, w.precision);
    text.Real(code + 10, y, w.precision);
    text.Group(code + 20, "0.0");
}

DxfText DxfEntityHead(const char* type) {
    DxfText t;
    t.Group(0, type).Group(8, DxfLayerName());
    return t;
}

void AppendTransformedPoint(DxfText& text, int code, Point16 point) {
    TransformNodePoint(point, gDxfWriter.transform, 0);
    AppendDxfPoint(text, code, point);
}

std::optional<NodeRotation> FindNodeRotation(const ExportNode& node) {
    return FindNodeRotation(gDxfWriter.attributes, node);
}

const PenAttribute* FindNodePen(const ExportNode& node) {
    return gDxfWriter.attributes.Find<PenAttribute>(node, AttributeType::PEN);
}

const BrushAttribute* FindNodeBrush(const ExportNode& node) {
    return gDxfWriter.attributes.Find<BrushAttribute>(node, AttributeType::BRUSH);
}

uint32_t BrushColor(const BrushAttribute& brush) {
    if (brush.styleCode == BRUSH_CODE_PATTERN) return brush.pattern ? ColorRefFromBgr(brush.pattern->color1) : 0;
    return brush.color;
}

void AppendDxfLinetypeAndColor(DxfText& text, const ExportNode& node) {
    const PenAttribute* pen = FindNodePen(node);
    text.Group(6, pen ? DxfLinetypeName(pen->style) : "CONTINUOUS");
    uint32_t colour = 0x00FFFFFF;  // white when there is neither pen nor brush
    if (pen && pen->style != PEN_STYLE_NULL) {
        colour = pen->color;
    } else if (const BrushAttribute* brush = FindNodeBrush(node)) {
        colour = BrushColor(*brush);
    }
    text.Integer(62, RgbToDxfColor(colour));
}

std::string DxfTextColorValue(const ExportNode& node) {
    const auto* colour = gDxfWriter.attributes.Find<ColorAttribute>(node, AttributeType::TEXT_COLOR);
    return FormatDxfInteger(colour ? RgbToDxfColor(ColorRefFromBgr(*colour)) : 0);
}

FilterStatus ChooseDxfTextStyle(const ExportNode& node, DxfTextStyleChoice& choice) {
    const auto* font = gDxfWriter.attributes.Find<FontAttribute>(node, AttributeType::FONT);
    if (!font) return STATUS_NO_FONT;
    // A Windows font height below 0 gives the character height by its
    // magnitude; DXF readers take no negative text height.
    float h = std::fabs(Fixed16ToFloat(font->height.integer, font->height.fraction));
    const float width = Fixed16ToFloat(font->width.integer, font->width.fraction);
    if (width != 0.0f) h = static_cast<float>((static_cast<double>(h) + width) * 0.5);
    choice.height = h / gDxfWriter.divisorY;
    // Tenths of a degree, clockwise, become degrees counter-clockwise.
    choice.angle = static_cast<float>(static_cast<int16_t>(font->escapement) * -0.1);
    choice.style = ClassifyDxfTextStyle(*font);
    return STATUS_OK;
}

DxfTextJustification DxfJustificationOf(uint16_t alignment) {
    DxfTextJustification j;
    if (alignment & TEXT_ALIGN_RIGHT) {
        j.horizontal = '2';
    } else if (alignment & TEXT_ALIGN_CENTRE) {
        j.horizontal = '1';
    }
    if (alignment & TEXT_ALIGN_BASELINE) {
        j.vertical = '0';
    } else if (alignment & TEXT_ALIGN_BOTTOM) {
        j.vertical = '1';
    } else if (alignment & TEXT_ALIGN_MIDDLE) {
        j.vertical = '2';
    } else {
        j.vertical = '3';  // a metafile's text hangs below its reference point
    }
    return j;
}

// ---- Writers ----------------------------------------------------------------

namespace {

// Where a node's coordinates cannot be read (a format the model cannot
// hold), they are 0.
Point16 ReadPoint(const ExportNode& node, Point16 point) { return CoordFormatReadable(node) ? point : Point16{}; }

void ApplyNodeRotation(const ExportNode& node, auto& shape, auto rotate) {
    if (const auto rotation = FindNodeRotation(node)) rotate(shape, rotation->angle, rotation->centre);
}

// A line whose pen is wider than one point becomes a polyline.
bool IsWideLine(const ExportNode& node) {
    const PenAttribute* pen = FindNodePen(node);
    if (!pen) return false;
    float w = Fixed16ToFloat(pen->widthX.integer, pen->widthX.fraction);
    if (node.flags & EXPORT_UNITS_1440) w = static_cast<float>(w * 72.0 * static_cast<double>(0.000694444f));
    return w > 1.0f;
}

}  // namespace

FilterStatus WriteDxfLine(DxfOutput& output, const ExportNode& node) {
    const LineData* data = KindData<LineData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    if (IsWideLine(node)) return WriteDxfWideLine(output, node);
    DxfText t = DxfEntityHead("LINE");
    AppendDxfLinetypeAndColor(t, node);
    LineData line = CoordFormatReadable(node) ? *data : LineData{};
    ApplyNodeRotation(node, line, RotateNodeLine);
    TransformNodeLine(line, gDxfWriter.transform, 0);
    AppendDxfPoint(t, 10, {line.startX, line.startY});
    AppendDxfPoint(t, 11, {line.endX, line.endY});
    return output.Write(t);
}

FilterStatus WriteDxfPoints(DxfOutput& output, const ExportNode& node) {
    const PolyPointsData* data = KindData<PolyPointsData>(node);
    if (!data || data->points.empty()) return STATUS_BAD_FORMAT;
    DxfText t = DxfEntityHead("POINT");
    t.Group(62, DxfTextColorValue(node));
    Point16 point = ReadPoint(node, data->points.front());
    ApplyNodeRotation(node, point, RotateNodePoint);
    AppendTransformedPoint(t, 10, point);
    return output.Write(t);
}

FilterStatus WriteDxfText(DxfOutput& output, const ExportNode& node) {
    const TextData* data = KindData<TextData>(node);
    if (!data) return STATUS_BAD_FORMAT;
    DxfText t = DxfEntityHead("TEXT");
    t.Group(62, DxfTextColorValue(node));
    const Box16 box{CoordToShort(data->box.x0), CoordToShort(data->box.y0), CoordToShort(data->box.x1),
                    CoordToShort(data->box.y1)};
    DxfTextStyleChoice style;
    if (const FilterStatus status = ChooseDxfTextStyle(node, style)) {
        // The entity stays as far as it was written; the conversion ends.
        return output.Write(t) ? STATUS_WRITE : status;
    }
    const int16_t precision = gDxfWriter.precision;
    AppendTransformedPoint(t, 10, {box.x0, box.y0});  // no rotation attribute applies to text
    t.Real(40, style.height, precision);
    t.Group(1, EncodeDxfText(data->text));
    t.Real(50, style.angle, precision);
    if (style.style != DXF_STYLE_STANDARD) t.Group(7, DxfTextStyleName(style.style));

    const auto* align = gDxfWriter.attributes.Find<WordAttribute>(node, AttributeType::TEXT_ALIGN);
    const DxfTextJustification justification = DxfJustificationOf(align ? align->value : 0);
    // Left on the baseline is DXF's default: the insertion point alone.
    if (justification.horizontal == '0' && justification.vertical == '0') return output.Write(t);
    // The alignment values are one character wide; the alignment point is
    // the text's reference point, which DXF readers place the text by.
    if (justification.horizontal != '0') t.Group(72, std::string_view(&justification.horizontal, 1));
    if (justification.vertical != '0') t.Group(73, std::string_view(&justification.vertical, 1));
    AppendTransformedPoint(t, 11, {box.x0, box.y0});
    return output.Write(t);
}

FilterStatus WriteDxfGroup(DxfOutput& output, const ExportNode& node) {
    const GroupData* group = KindData<GroupData>(node);
    if (!group) return STATUS_BAD_FORMAT;
    AttributeLookup& lookup = gDxfWriter.attributes;
    // A path's members take the path's attributes; an inner group hands the
    // enclosing group's setting back when it ends.
    const ExportNode* enclosing = lookup.groupNode();
    if (group->subKind != GROUP_PLAIN) lookup.SetGroupNode(&node);
    for (const ExportNode& member : group->members) {
        gDxfWriter.cursor.kind = static_cast<uint16_t>(member.kind);
        if (gDxfWriter.cursor.kind >= EXPORT_KIND_COUNT) return STATUS_LIMIT;
        const int row = FindKindWriter(gDxfWriter.cursor.kind);
        if (row < 0) continue;
        if (const FilterStatus status = gDxfKindTable[row].writer(output, member)) return status;
    }
    lookup.SetGroupNode(enclosing);
    return STATUS_OK;
}

// Comments and bitmaps have no place in a DXF file.
FilterStatus WriteDxfComment(DxfOutput&, const ExportNode&) { return STATUS_OK; }
FilterStatus WriteDxfBitmap(DxfOutput&, const ExportNode&) { return STATUS_OK; }

}  // namespace kvr
