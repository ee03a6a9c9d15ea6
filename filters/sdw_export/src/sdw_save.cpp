// KVRSAVESDW: the file header, the walk over the model's nodes and the
// header's patches.
#include <algorithm>

#include "kvr/exportmodel/drawing_units.h"
#include "kvr/exportmodel/fixed_point.h"
#include "kvr/exportmodel/save_stage.h"
#include "kvr/sdw_export/sdw_writer.h"

namespace kvr::sdw {

SdwWriterState gSdw;

const ExportKindEntry gSdwKindTable[10] = {
    {"LINE", 4, WriteSdwLine},
    {"POLYPOINTS", 1, WriteSdwPolyPoints},
    {"RECTANGLE", 5, WriteSdwRectangle},
    {"ARC", 0, WriteSdwArc},
    {"TEXT", 3, WriteSdwText},
    {"GROUP", 2, WriteSdwGroup},
    {"COMMENT", 8, WriteSdwMetafileComment},
    {"BITMAP", 6, WriteSdwBitmap},
    {"POINTS", 7, WriteSdwPoints},
    {"", KIND_TABLE_END, nullptr},
};

int FindKindWriter(uint16_t kind) { return FindKindRow(gSdwKindTable, kind); }

FilterStatus WriteSdwNode(SdwOutput& output, const ExportNode& node) {
    const auto kind = static_cast<uint16_t>(node.kind);
    if (kind >= EXPORT_KIND_COUNT) return STATUS_LIMIT;
    const int row = FindKindWriter(kind);
    return row < 0 ? STATUS_OK : gSdwKindTable[row].writer(output, node);
}

namespace {

// Leaves no pointer into a released model in the writer state, whatever way
// the save ends.
class WriterStateReset {
public:
    ~WriterStateReset() {
        gSdw.cursor = ExportNodeCursor{};
        gSdw.attributes = AttributeLookup{};
        gSdw.model = nullptr;
        gSdw.scale = 1.0;
    }
};

// The header box: the model frame turned into the file's orientation, in
// 1/1440 inch. Sets the writer transform and the offsets that move the box
// to start at 0 or beyond.
Box16 PrepareFrame(const ExportModel& model) {
    const FixedBox& frame = model.frame;
    InitExportTransform(RoundFixed32(frame.x0.integer, frame.x0.fraction),
                        RoundFixed32(frame.y0.integer, frame.y0.fraction),
                        RoundFixed32(frame.x1.integer, frame.x1.fraction),
                        RoundFixed32(frame.y1.integer, frame.y1.fraction), gSdw.transform);
    gSdw.transform.targetOrientation = ORIENT_X_UP_Y_UP;
    Box16 box{CoordToShort(frame.x0), CoordToShort(frame.y0), CoordToShort(frame.x1), CoordToShort(frame.y1)};
    if (gSdw.transform.orientation != ORIENT_X_UP_Y_UP) {
        RectangleData outline;
        outline.box = box;
        TransformNodeRectangle(outline, gSdw.transform, 0);
        const Box16& b = outline.box;
        box = {std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1), std::max(b.y0, b.y1)};
    }
    gSdw.scale = SdwScale(DrawingUnitsPerInch(model), box);
    for (int16_t* edge : {&box.x0, &box.y0, &box.x1, &box.y1}) *edge = SdwCoordinate(model.flags, *edge);
    gSdw.offsetX = box.x0 < 0 ? static_cast<int16_t>(-box.x0) : int16_t{0};
    gSdw.offsetY = box.y0 < 0 ? static_cast<int16_t>(-box.y0) : int16_t{0};
    return box;
}

FilterStatus WriteDrawing(SdwOutput& output, ExportModel& model, const FilterOptions* options) {
    const Box16 box = PrepareFrame(model);
    const uint16_t nodes = CountExportObjects(&model);
    if (const FilterStatus status = output.Write(SdwHeader(nodes, SdwOffsetBox(box), 0))) return status;
    // A model without nodes keeps the header as written, its length 0.
    if (CountAllExportNodes(model) == 0) return STATUS_OK;
    gSdw.cursor.Start(&model);
    gSdw.attributes = AttributeLookup(gSdw.cursor.page);
    // Groups write their members.
    if (const FilterStatus status =
            WalkExportObjects(gSdw.cursor, gSdw.attributes, gSdw.progress, options, CountAllExportNodes(model),
                              [&](const ExportNode& node) { return WriteSdwNode(output, node); })) {
        return status;
    }
    const int64_t length = output.Tell();
    if (length < 0) return STATUS_WRITE;
    if (const FilterStatus status = output.PatchU16(SDW_HEADER_LENGTH_AT, static_cast<uint16_t>(length))) {
        return status;
    }
    return output.PatchU16(SDW_HEADER_COUNT_AT, static_cast<uint16_t>(output.records()));
}

}  // namespace

FilterStatus SaveSdw(const char* name, ExportModel* model, FilterOptions* options) {
    return RunSaveStage(name, model, options, [&](PagedFile* stream, ExportModel& m) {
        WriterStateReset reset;
        // Everything but the last progress report starts again.
        gSdw.transform = ExportTransform{};
        gSdw.offsetX = gSdw.offsetY = 0;
        gSdw.scale = 1.0;
        gSdw.model = &m;
        SdwOutput output(stream);
        return WriteDrawing(output, m, options);
    });
}

}  // namespace kvr::sdw
