// Export models built from readable calls, for the tests of the filters
// that write the export model (DXF, Ami Pro drawing).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kvr/exportmodel/export_model.h"

namespace kvr::testing {

// A one-page model with a frame and a growing attribute table.
class ModelBuilder {
public:
    explicit ModelBuilder(Box16 frame = {0, 0, 14400, 10800});

    // The row index of an attribute record (equal records share a row).
    uint16_t Attribute(AttributeType type, AttributeData record);
    uint16_t Pen(uint16_t style, uint32_t color, int16_t width = 0);
    uint16_t Brush(uint16_t styleCode, uint32_t color);
    uint16_t Font(int16_t height, int16_t width = 0, uint16_t escapement = 0, uint8_t family = 0,
                  uint16_t styleBits = 0);

    ExportNode& Add(ExportKind kind, NodeData data, std::vector<uint16_t> attributes = {},
                    uint16_t flags = EXPORT_UNITS_1440);
    ExportNode& Line(LineData line, std::vector<uint16_t> attributes = {});
    ExportNode& Polygon(std::vector<Point16> points, std::vector<uint16_t> attributes = {}, bool closed = true);

    ExportModel& model() { return *model_; }
    ExportPage& page() { return model_->pages.front(); }
    // Hands the model over (a save releases it).
    ExportModel* Release() { return model_.release(); }

private:
    std::unique_ptr<ExportModel> model_;
    AttributeChains chains_;
};

}  // namespace kvr::testing
