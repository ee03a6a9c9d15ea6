/*
 * Makes export models in memory, runs them or a metafile through the export code into a scratch
 * file, and flattens the results for checks. ModelBuilder fills page 0 of a model it owns until
 * Take moves the model out, after which the builder holds a null pointer and its other methods
 * must not be called. Save and Convert both end in Finish, which loads, deletes and reads back the
 * output.
 */
#include "mgx_test_support.h"

#include <filesystem>

#include "kvr/drw/record_codec.h"
#include "kvr/drw_export/mgx_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/frame/library.h"

namespace kvr::mgx::testing {

ModelBuilder::ModelBuilder(Box16 frame, uint16_t unitsPerInch) : model_(std::make_unique<ExportModel>()) {
    ExportPage& page = NewExportPage(*model_, chains_);
    model_->frame = page.frame = FixedBoxFromShorts(frame);
    model_->unitsPerInch = unitsPerInch;
}

uint16_t ModelBuilder::Attribute(AttributeType type, AttributeData record) {
    return chains_.FindOrAdd(page().attributeTable, type, std::move(record));
}

uint16_t ModelBuilder::Pen(uint32_t colour, int16_t width, uint16_t style) {
    PenAttribute pen;
    pen.style = style;
    pen.color = colour;
    pen.widthX = pen.widthY = Fixed16{width, 0};
    return Attribute(AttributeType::PEN, pen);
}

uint16_t ModelBuilder::Brush(uint16_t styleCode, uint32_t colour) {
    BrushAttribute brush;
    brush.styleCode = styleCode;
    brush.color = colour;
    return Attribute(AttributeType::BRUSH, std::move(brush));
}

ExportNode& ModelBuilder::Add(ExportKind kind, NodeData data, std::vector<uint16_t> attributes) {
    ExportNode& node = page().nodes.emplace_back();
    node.kind = kind;
    node.data = std::move(data);
    node.attributes = std::move(attributes);
    return node;
}

Written MgxFixture::Finish(FilterStatus status, const std::string& output) {
    Written written;
    written.status = status;
    // Existence is recorded apart from the status, so a test can see whether a failed run left a
    // file behind. Without a file, bytes and read keep their defaults.
    written.exists = std::filesystem::exists(output);
    if (written.exists) {
        written.bytes = kvr::testing::ReadFileBytes(output);
        // Every run in a fixture uses the same output name, so the file must go before the next
        // run or exists could report an old drawing.
        std::filesystem::remove(output);
        written.read = reader.Read(written.bytes);
    }
    return written;
}

Written MgxFixture::Save(std::unique_ptr<ExportModel> model, FilterOptions* options) {
    const std::string output = scratch.File("out.drw");
    // As the save entry runs it: a failed save removes what it wrote.
    return Finish(GuardExport([&] { return SaveMgx(output.c_str(), model.release(), options); }), output);
}

Written MgxFixture::Convert(const std::vector<uint8_t>& metafile, FilterOptions* options) {
    const std::string input = scratch.File("in.wmf");
    const std::string output = scratch.File("out.drw");
    kvr::testing::WriteFileBytes(input, metafile);
    const FilterStatus status =
        GuardExport([&] { return RunExportFilter(input.c_str(), output.c_str(), options, SaveMgx); });
    std::filesystem::remove(input);
    return Finish(status, output);
}

std::vector<DecodedRecord> DecodedRecords(const std::vector<uint8_t>& drawing) {
    std::vector<DecodedRecord> records;
    drw::RecordInput input(drawing);
    drw::RecordHead head;
    while (drw::ReadRecordHead(input, head) == STATUS_OK) {
        // Appended before its body is decoded, so a record that fails stays as the last entry with
        // its type set. A head that cannot be read adds nothing.
        DecodedRecord& record = records.emplace_back();
        record.type = head.type;
        if (drw::DecodeRunLength(input, record.body, head.length) != STATUS_OK) break;
    }
    return records;
}

std::vector<const drw::DrwSymbol*> AllSymbols(const drw::DrwSymbolList& list) {
    std::vector<const drw::DrwSymbol*> symbols;
    // Depth first, in file order.
    std::vector<std::pair<const drw::DrwSymbolList*, size_t>> stack{{&list, 0}};
    // Each stack entry is a list and the index of its next symbol. A list of A (with member B) and
    // C gives A, B, C: B's list is finished and popped before C is reached.
    while (!stack.empty()) {
        auto& [current, next] = stack.back();
        if (next == current->size()) {
            stack.pop_back();
            continue;
        }
        // The index must advance before the push below, which may reallocate the stack and leave
        // current and next dangling.
        const drw::DrwSymbol* symbol = (*current)[next++].get();
        symbols.push_back(symbol);
        if (!symbol->members.empty()) stack.push_back({&symbol->members, 0});
    }
    return symbols;
}

}  // namespace kvr::mgx::testing
