// Export models made in the test, written by KVRSAVEMGX and read back by the
// DRW format library's reader; metafiles converted by KVROMGX's conversion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvr/exportmodel/export_model.h"
#include "kvr/testing/drw_reading.h"
#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::mgx::testing {

// A one-page model with the two fixed attribute rows.
class ModelBuilder {
public:
    explicit ModelBuilder(Box16 frame = {0, 0, 1000, 1000}, uint16_t unitsPerInch = 480);
    uint16_t Attribute(AttributeType type, AttributeData record);
    uint16_t Pen(uint32_t colour, int16_t width = 1, uint16_t style = 0);
    uint16_t Brush(uint16_t styleCode, uint32_t colour);
    ExportNode& Add(ExportKind kind, NodeData data, std::vector<uint16_t> attributes = {});
    std::unique_ptr<ExportModel> Take() { return std::move(model_); }
    ExportPage& page() { return model_->pages[0]; }

private:
    std::unique_ptr<ExportModel> model_;
    AttributeChains chains_;
};

struct Written {
    FilterStatus status = STATUS_OK;  // of the save or the conversion
    std::vector<uint8_t> bytes;       // the drawing, when one was left
    bool exists = false;
    kvr::testing::ReadResult read;  // the drawing read back
};

class MgxFixture {
public:
    Written Save(std::unique_ptr<ExportModel> model, FilterOptions* options = nullptr);
    // A metafile through KVREXPORTFILTER's conversion.
    Written Convert(const std::vector<uint8_t>& metafile, FilterOptions* options = nullptr);
    kvr::testing::DrwReadFixture reader;
    kvr::testing::ScratchDir scratch;

private:
    Written Finish(FilterStatus status, const std::string& output);
};

// The records of a drawing in file order, bodies decoded; the list stops
// at a record that does not decode.
struct DecodedRecord {
    uint8_t type = 0;
    std::vector<uint8_t> body;
};
std::vector<DecodedRecord> DecodedRecords(const std::vector<uint8_t>& drawing);

// The symbols of a list and of every group in it, in file order.
std::vector<const drw::DrwSymbol*> AllSymbols(const drw::DrwSymbolList& list);

}  // namespace kvr::mgx::testing
