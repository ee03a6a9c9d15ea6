// KVRSAVEDXF: the frame of the DXF file and the walk over the model's nodes.
#include "kvr/dxf_export/dxf_entities.h"
#include "kvr/dxf_export/dxf_tables.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/exportmodel/save_stage.h"

namespace kvr {

DxfWriterState gDxfWriter;

const ExportKindEntry gDxfKindTable[10] = {
    {"LINE", 4, WriteDxfLine},         {"POLYPOINTS", 1, WriteDxfPolyline}, {"RECTANGLE", 5, WriteDxfRectangle},
    {"ARC", 0, WriteDxfArc},           {"TEXT", 3, WriteDxfText},           {"GROUP", 2, WriteDxfGroup},
    {"COMMENT", 8, WriteDxfComment},   {"BITMAP", 6, WriteDxfBitmap},       {"POINTS", 7, WriteDxfPoints},
    {"", DXF_KIND_TABLE_END, nullptr},
};

int FindKindWriter(uint16_t kind) { return FindKindRow(gDxfKindTable, kind); }

namespace {

// Leaves no pointer into a released model in the writer state, whatever way
// the save ends.
class WriterStateReset {
public:
    ~WriterStateReset() {
        DxfWriterState& w = gDxfWriter;
        w.cursor = ExportNodeCursor{};
        w.attributes = AttributeLookup{};
        w.model = nullptr;
    }
};

// HEADER, TABLES, BLOCKS and the head of ENTITIES.
FilterStatus WriteDocumentHead(DxfOutput& output, const ExportModel& model) {
    if (const FilterStatus status = WriteDxfHeader(output, model)) return status;
    const DxfFixedTexts& texts = GetDxfFixedTexts();
    if (output.Write(texts.tablesHead) || output.Write(texts.linetypeTable)) return STATUS_WRITE;
    if (WriteDxfLayerTable(output, model) || WriteDxfStyleTable(output, model)) return STATUS_WRITE;
    for (const std::string* text : {&texts.viewTable, &texts.ucsTable, &texts.appidTable, &texts.dimstyleTable,
                                    &texts.blocksSection, &texts.entitiesHead}) {
        if (output.Write(*text)) return STATUS_WRITE;
    }
    return STATUS_OK;
}

// The object loop; the trailer once every node is written.
FilterStatus WriteEntities(DxfOutput& output, ExportModel& model, const FilterOptions* options) {
    DxfWriterState& w = gDxfWriter;
    w.precision = DXF_ENTITY_PRECISION;
    w.cursor.Start(&model);
    w.attributes = AttributeLookup(w.cursor.page);
    const FilterStatus status = WalkExportObjects(
        w.cursor, w.attributes, w.progress, options, CountAllExportNodes(model), [&](const ExportNode& node) {
            const int row = FindKindWriter(w.cursor.kind);
            return row >= 0 ? gDxfKindTable[row].writer(output, node) : STATUS_OK;
        });
    if (status != STATUS_OK) return status;
    return output.Write(GetDxfFixedTexts().trailer);
}

}  // namespace

FilterStatus SaveDxf(const char* name, ExportModel* model, FilterOptions* options) {
    return RunSaveStage(name, model, options, [&](PagedFile* stream, ExportModel& m) {
        WriterStateReset reset;
        gDxfWriter.model = &m;
        DxfOutput output(stream);
        FilterStatus status = WriteDocumentHead(output, m);
        if (status == STATUS_OK) status = WriteEntities(output, m, options);
        // What was written before a failure reaches the stream as it did
        // when every entity was written at once.
        const FilterStatus flushed = output.Flush();
        return status != STATUS_OK ? status : flushed;
    });
}

}  // namespace kvr
