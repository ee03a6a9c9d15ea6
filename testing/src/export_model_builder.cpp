/*
 * Builds a one-page ExportModel in memory for tests. The constructor prepares the model and its
 * page; Attribute and its wrappers then register records and return 16-bit values, which the
 * caller passes in the attribute list that Add stores on a node. A record therefore has to be
 * registered before the node that refers to it is added.
 */
#include "kvr/testing/export_model_builder.h"

namespace kvr::testing {

ModelBuilder::ModelBuilder(Box16 frame) : model_(std::make_unique<ExportModel>()) {
    model_->flags = EXPORT_UNITS_1440;
    model_->frame = FixedBoxFromShorts(frame);
    // Attribute and Add both work through page(), so the page is created before either can be
    // called.
    ExportPage& p = NewExportPage(*model_, chains_);
    p.frame = model_->frame;
}

uint16_t ModelBuilder::Attribute(AttributeType type, AttributeData record) {
    return chains_.FindOrAdd(page().attributeTable, type, std::move(record));
}

uint16_t ModelBuilder::Pen(uint16_t style, uint32_t color, int16_t width) {
    return Attribute(AttributeType::PEN, PenAttribute{style, color, Fixed16FromWord(width), Fixed16FromWord(width)});
}

uint16_t ModelBuilder::Brush(uint16_t styleCode, uint32_t color) {
    BrushAttribute brush;
    brush.styleCode = styleCode;
    brush.color = color;
    return Attribute(AttributeType::BRUSH, std::move(brush));
}

uint16_t ModelBuilder::Font(int16_t height, int16_t width, uint16_t escapement, uint8_t family, uint16_t styleBits) {
    FontAttribute font;
    font.height = Fixed16{height, 0};
    font.width = Fixed16{width, 0};
    font.escapement = escapement;
    font.pitchAndFamily = family;
    font.styleBits = styleBits;
    return Attribute(AttributeType::FONT, font);
}

// The result refers to the element inside page().nodes. Finish changing it before the next Add,
// unless that container keeps references stable while it grows.
ExportNode& ModelBuilder::Add(ExportKind kind, NodeData data, std::vector<uint16_t> attributes, uint16_t flags) {
    ExportNode& node = page().nodes.emplace_back();
    node.kind = kind;
    node.flags = flags;
    node.data = std::move(data);
    node.attributes = std::move(attributes);
    return node;
}

ExportNode& ModelBuilder::Line(LineData line, std::vector<uint16_t> attributes) {
    return Add(ExportKind::LINE, line, std::move(attributes));
}

ExportNode& ModelBuilder::Polygon(std::vector<Point16> points, std::vector<uint16_t> attributes, bool closed) {
    PolyPointsData list;
    list.flags = closed ? POLY_CLOSED : 0;
    list.points = std::move(points);
    return Add(ExportKind::POLYPOINTS, std::move(list), std::move(attributes));
}

}  // namespace kvr::testing
