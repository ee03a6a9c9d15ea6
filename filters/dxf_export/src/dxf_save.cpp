// KVRSAVEDXF: the frame of the DXF file and the walk over the model's nodes.
#include <memory>

#include "kvr/dxf_export/dxf_entities.h"
#include "kvr/dxf_export/dxf_tables.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/frame/filter_files.h"

namespace kvr {

DxfWriterState gDxfWriter;

const ExportKindEntry gDxfKindTable[10] = {
    {"LINE", 4, WriteDxfLine},         {"POLYPOINTS", 1, WriteDxfPolyline}, {"RECTANGLE", 5, WriteDxfRectangle},
    {"ARC", 0, WriteDxfArc},           {"TEXT", 3, WriteDxfText},           {"GROUP", 2, WriteDxfGroup},
    {"COMMENT", 8, WriteDxfComment},   {"BITMAP", 6, WriteDxfBitmap},       {"POINTS", 7, WriteDxfPoints},
    {"", DXF_KIND_TABLE_END, nullptr},
};

int FindKindWriter(uint16_t kind) {
    for (int row = 0; gDxfKindTable[row].writer; ++row) {
        if (gDxfKindTable[row].kind == kind) return row;
    }
    return -1;
}

namespace {

// Closes the output stream on every way out of the save; Close reports
// whether everything reached the file.
class OutputCloser {
public:
    ~OutputCloser() { Close(); }
    FilterStatus Close() { return CloseFilterOutput() == 0 ? STATUS_OK : STATUS_WRITE; }
};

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
    w.nodesWritten = 0;
    w.objectTotal = CountAllExportNodes(model);
    FilterStatus status = STATUS_OK;
    while ((status = NextExportObject(w.cursor)) == STATUS_OK) {
        w.attributes.SetPage(w.cursor.page);
        const int row = FindKindWriter(w.cursor.kind);
        if (row >= 0) {
            if ((status = gDxfKindTable[row].writer(output, *w.cursor.node()))) return status;
        }
        w.cursor.Advance();
        ++w.nodesWritten;
        // A nonzero answer of the host stops the conversion.
        if ((status = ReportProgress(w.progress, options, w.nodesWritten, w.objectTotal))) return status;
    }
    if (status != SIGNAL_END_OF_OBJECTS) return status;
    return output.Write(GetDxfFixedTexts().trailer);
}

}  // namespace

FilterStatus SaveDxf(const char* name, ExportModel* model, FilterOptions* options) {
    std::unique_ptr<ExportModel, void (*)(ExportModel*)> owned(model, FreeExportModel);
    if (!model) return STATUS_BAD_FORMAT;
    if (const FilterStatus status = OpenFilterOutput(name)) return status;
    OutputCloser closer;
    WriterStateReset reset;
    DxfWriterState& w = gDxfWriter;
    w.model = model;
    if (options && options->progressProc) options->progressProc(options->progressStart);

    DxfOutput output(gOutputStream);
    FilterStatus status = WriteDocumentHead(output, *model);
    if (status == STATUS_OK) status = WriteEntities(output, *model, options);
    // A close that cannot write everything back fails the conversion.
    const FilterStatus closed = closer.Close();
    if (status == STATUS_OK) status = closed;

    owned.reset();
    // The host may still stop at the last report; the finished file stays.
    if (status == STATUS_OK) status = ReportProgressEnd(options);
    return status;
}

}  // namespace kvr
