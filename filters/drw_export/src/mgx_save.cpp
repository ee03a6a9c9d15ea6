// KVRSAVEMGX: the drawing's frame (header records, the walk over the nodes,
// the end record) and the output buffer.
#include <algorithm>
#include <array>
#include <memory>

#include "kvr/drw/record_codec.h"
#include "kvr/drw_export/mgx_writer.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"

namespace kvr::mgx {

using drw::RecordType;

// Shared by all the writers and reset by SaveMgx, so only one save can run at a time.
MgxWriterState gMgxWriter;

// WriteNode indexes this table by the node's kind, so the rows must keep the order of the
// ExportKind values. The last row has no writer, and the kind test in WriteNode has to keep it out
// of reach.
const MgxKindEntry gMgxKindTable[10] = {
    {"Arc", 0, WriteMgxArc},         {"Polypts", 1, WriteMgxPolyPoints},
    {"Group", 2, WriteMgxGroup},     {"Text", 3, WriteMgxText},
    {"Line", 4, WriteMgxLine},       {"Rectangle", 5, WriteMgxRectangle},
    {"Bitmap", 6, WriteMgxBitmap},   {"Point", 7, WriteMgxNothing},
    {"Comment", 8, WriteMgxNothing}, {"", 255, nullptr},
};

namespace {

// Keeps its last report from one conversion to the next.
ProgressStep gSaveProgress;

// Writes go to the stream once this much is buffered.
constexpr size_t kFlushSize = 64 * 1024;

std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes(2 * words.size());
    size_t at = 0;
    for (uint16_t word : words) PutU16(&bytes[2 * at++], word);
    return bytes;
}

// A length of the page at 480 units per inch in the drawing's units.
uint16_t PageUnits(uint32_t at480, uint16_t unitsPerInch) {
    // At 1440 units per inch the page width of 3360 becomes 10080. The cap holds large resolutions
    // within a signed 16-bit value: 4800 at 4000 units per inch would be 40000 and is written as
    // 32767.
    return static_cast<uint16_t>(std::min<uint32_t>(at480 * unitsPerInch / 480, INT16_MAX));
}

// Closes the output stream on every way out of the save.
class OutputCloser {
public:
    // The destructor drops the status, so SaveMgx calls Close itself to learn of a failed close.
    // CloseFilterOutput therefore has to accept a second call.
    ~OutputCloser() { Close(); }
    FilterStatus Close() { return CloseFilterOutput() == 0 ? STATUS_OK : STATUS_WRITE; }
};

FilterStatus WriteNode(MgxOutput& output, ExportNode& node) {
    MgxWriterState& w = gMgxWriter;
    // Reported before the node is counted or written, so the first report says 0 and a host that
    // stops here gets no part of this node.
    if (const FilterStatus status = ReportProgress(gSaveProgress, w.options, w.nodesWritten, w.nodeCount))
        return status;
    ++w.nodesWritten;
    if (static_cast<uint16_t>(node.kind) >= EXPORT_KIND_COUNT) return STATUS_LIMIT;
    // WriteMgxGroup opens a level only after its own symbol is out, and an empty group opens none.
    // Comparing levels tells whether there are members to write and a level to close.
    const int16_t levelBefore = w.transform.level;
    if (const FilterStatus status = gMgxKindTable[static_cast<uint16_t>(node.kind)].writer(output, node)) return status;
    if (auto* group = std::get_if<GroupData>(&node.data); group && w.transform.level > levelBefore) {
        const FilterStatus status = WriteMgxObjectList(output, group->members);
        // Popped before the status is looked at, so a failing member still leaves the levels
        // balanced.
        PopTransformLevel(w.transform);
        return status;
    }
    return STATUS_OK;
}

}  // namespace

// Records collect in pending_ and go out once 64 KB is reached, so the buffer can exceed that by
// part of a record. What remains at the end needs an explicit Flush.
FilterStatus MgxOutput::Record(RecordType type, std::span<const uint8_t> body) {
    drw::AppendRecord(pending_, type, body);
    return pending_.size() >= kFlushSize ? Flush() : STATUS_OK;
}

FilterStatus MgxOutput::Flush() {
    if (pending_.empty()) return STATUS_OK;
    const uint32_t size = static_cast<uint32_t>(pending_.size());
    const bool written = WriteHuge(pending_.data(), 1, size, stream_) == size;
    // Cleared after a failed write too, so the same bytes are not sent again by a later Flush.
    pending_.clear();
    return written ? STATUS_OK : STATUS_WRITE;
}

FilterStatus WriteMgxHeader(MgxOutput& output, uint16_t unitsPerInch) {
    // The page: 7 x 10 inches with margins of 3/4 and 1/2 inch.
    const uint16_t width = PageUnits(3360, unitsPerInch), height = PageUnits(4800, unitsPerInch);
    const uint16_t left = PageUnits(360, unitsPerInch), top = PageUnits(240, unitsPerInch);
    const std::vector<uint8_t> eightZeros(8, 0), fourZeros(4, 0);
    // The records go out in the order of this table. Words stores each value as two bytes, while
    // the plain lists are bytes as they stand.
    const struct {
        RecordType type;
        std::vector<uint8_t> body;
    } records[] = {
        {RecordType::BOF, {2}},
        {RecordType::Version, {2, 0, 2, 2}},
        {RecordType::Symblversion, Words({5})},
        {RecordType::BackGroundCol, {0xFF, 0xFF, 0xFF, 0}},
        {RecordType::ColorFlag, Words({0})},
        {RecordType::InitialView, eightZeros},
        {RecordType::CurrentOverlay, Words({0})},
        {RecordType::Resolution, Words({unitsPerInch})},
        {RecordType::Dimensions, {0}},
        {RecordType::Ruler, Words({0, 1, 1, 1})},
        {RecordType::Page, Words({width, height, left, top, left, top})},
        {RecordType::OverlayHeader, Words({0, 1})},
        {RecordType::OverlayColor, fourZeros},
        {RecordType::LockedOverlay, Words({0})},
        {RecordType::VisibileOverlay, Words({1})},
    };
    for (const auto& record : records) {
        if (const FilterStatus status = output.Record(record.type, record.body)) return status;
    }
    return STATUS_OK;
}

FilterStatus WriteMgxTrailer(MgxOutput& output) { return output.Record(RecordType::EofFile, {}); }

// Serves both a page's nodes and a group's members: WriteNode calls back here for each nested
// group. The first failure ends the whole walk.
FilterStatus WriteMgxObjectList(MgxOutput& output, std::vector<ExportNode>& nodes) {
    for (ExportNode& node : nodes) {
        if (const FilterStatus status = WriteNode(output, node)) return status;
    }
    return STATUS_OK;
}

FilterStatus SaveMgx(const char* name, ExportModel* model, FilterOptions* options) {
    // Takes ownership before any check, so every early return frees the model; a null pointer is
    // not passed to the deleter.
    std::unique_ptr<ExportModel, void (*)(ExportModel*)> owned(model, FreeExportModel);
    if (!model) return STATUS_BAD_FORMAT;
    MgxWriterState& w = gMgxWriter;
    w = MgxWriterState{};
    w.options = options;
    if (options) options->flags |= OPT_PLACEABLE_HEADER;
    if (const FilterStatus status = OpenFilterOutput(name)) return status;
    // Created only once the stream is open, so a failed open closes nothing.
    OutputCloser closer;
    // Counting walks the whole model, so it is done only when a host listens for progress.
    if (options && options->progressProc) w.nodeCount = CountAllExportNodes(*model);

    const int32_t x0 = RoundFixed32(model->frame.x0.integer, model->frame.x0.fraction);
    const int32_t y0 = RoundFixed32(model->frame.y0.integer, model->frame.y0.fraction);
    const int32_t x1 = RoundFixed32(model->frame.x1.integer, model->frame.x1.fraction);
    const int32_t y1 = RoundFixed32(model->frame.y1.integer, model->frame.y1.fraction);
    InitExportTransform(x0, y0, x1, y1, w.transform);
    // Set after InitExportTransform, which fills in the same transform.
    w.transform.divisor = 1;
    w.transform.targetOrientation = ORIENT_X_UP_Y_UP;
    // The frame's corners may come in either order: x0 of 500 and x1 of 100 give an origin of 100.
    w.originX = static_cast<int16_t>(std::min(x0, x1));
    w.originY = static_cast<int16_t>(std::min(y0, y1));

    MgxOutput output(gOutputStream);
    FilterStatus status = WriteMgxHeader(output, DrawingUnitsPerInch(*model));
    for (ExportPage& page : model->pages) {
        if (status != STATUS_OK) break;
        // No group is open at the start of a page, so its top-level nodes are placed without any
        // level's origin.
        w.transform.level = -1;
        w.page = &page;
        w.attributes = AttributeLookup(&page);
        status = WriteMgxObjectList(output, page.nodes);
    }
    if (status == STATUS_OK) status = WriteMgxTrailer(output);
    if (status == STATUS_OK) status = output.Flush();
    // Closes after a failure as well, but the earlier status wins over the one from closing.
    const FilterStatus closed = closer.Close();
    if (status == STATUS_OK) status = closed;

    // The global state outlives the save while the page belongs to the model, so both references
    // go before the model is freed.
    w.page = nullptr;
    w.attributes = AttributeLookup();
    owned.reset();
    // The host may still stop at the last report; the finished file stays.
    if (status == STATUS_OK) status = ReportProgressEnd(options);
    return status;
}

}  // namespace kvr::mgx
