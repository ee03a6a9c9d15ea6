// The record loop and record table shared by the metafile readers. A reader
// version supplies its handler table and its policy; the loop, the framing
// and the lookup stay the same.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kvr/frame/progress.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvr/metafile/record_kinds.h"

namespace kvr {

// One row of a reader's record table. The flag word is not read. A row with
// a null handler ends the table.
template <typename Reader>
struct HandlerEntry {
    const char* name;
    uint16_t function;
    uint16_t flag;
    FilterStatus (*handler)(Reader& reader);
};

// The rows every reader version's record table has, in the order they are
// searched; a version gives each row its own handler.
struct RecordRow {
    const char* name;
    uint16_t function;
};
constexpr size_t READER_RECORD_ROWS = 65;
inline constexpr std::array<RecordRow, READER_RECORD_ROWS> kReaderRecordRows = {{
    {"EOFwmf", META_EOF},
    {"Arc", META_ARC},
    {"Chord", META_CHORD},
    {"DeleteObject", META_DELETE_OBJECT},
    {"Ellipse", META_ELLIPSE},
    {"ExcludeClipRect", META_EXCLUDE_CLIP_RECT},
    {"FloodFill", META_FLOOD_FILL},
    {"IntersectClipRect", META_INTERSECT_CLIP_RECT},
    {"LineTo", META_LINE_TO},
    {"MoveTo", META_MOVE_TO},
    {"OffsetClipRgn", META_OFFSET_CLIP_RGN},
    {"OffsetViewportOrg", META_OFFSET_VIEWPORT_ORG},
    {"OffsetWindowOrg", META_OFFSET_WINDOW_ORG},
    {"PatBlt", META_PAT_BLT},
    {"Pie", META_PIE},
    {"RealizePalette", META_REALIZE_PALETTE},
    {"ResizePalette", META_RESIZE_PALETTE},
    {"Rectangle", META_RECTANGLE},
    {"RestoreDC", META_RESTORE_DC},
    {"RoundRect", META_ROUND_RECT},
    {"SaveDC", META_SAVE_DC},
    {"ScaleViewportExt", META_SCALE_VIEWPORT_EXT},
    {"ScaleWindowExt", META_SCALE_WINDOW_EXT},
    {"SetBkColor", META_SET_BK_COLOR},
    {"SetBkMode", META_SET_BK_MODE},
    {"SetMapMode", META_SET_MAP_MODE},
    {"SetMapperFlags", META_SET_MAPPER_FLAGS},
    {"SetPixel", META_SET_PIXEL},
    {"SetPolyFillMode", META_SET_POLY_FILL_MODE},
    {"SetRelAbs", META_SET_REL_ABS},
    {"SetROP2", META_SET_ROP2},
    {"SetStretchBltMode", META_SET_STRETCH_BLT_MODE},
    {"SetTextAlign", META_SET_TEXT_ALIGN},
    {"SetTextCharExtra", META_SET_TEXT_CHAR_EXTRA},
    {"SetTextColor", META_SET_TEXT_COLOR},
    {"SetTextJustification", META_SET_TEXT_JUSTIFICATION},
    {"SetViewportExt", META_SET_VIEWPORT_EXT},
    {"SetViewportOrg", META_SET_VIEWPORT_ORG},
    {"SetWindowExt", META_SET_WINDOW_EXT},
    {"SetWindowOrg", META_SET_WINDOW_ORG},
    {"AnimatePalette", META_ANIMATE_PALETTE},
    {"BitBlt", META_BIT_BLT},
    {"BitBlt", META_DIB_BIT_BLT},
    {"CreateBrushIndirect", META_CREATE_BRUSH_INDIRECT},
    {"CreateDIBPatternBrush", META_DIB_CREATE_PATTERN_BRUSH},
    {"CreateFontIndirect", META_CREATE_FONT_INDIRECT},
    {"CreatePalette", META_CREATE_PALETTE},
    {"CreatePatternBrush", META_CREATE_PATTERN_BRUSH},
    {"CreatePenIndirect", META_CREATE_PEN_INDIRECT},
    {"CreateRegion", META_CREATE_REGION},
    {"DrawText", META_DRAW_TEXT},
    {"Escape", META_ESCAPE},
    {"ExtTextOut", META_EXT_TEXT_OUT},
    {"Polygon", META_POLYGON},
    {"PolyPolygon", META_POLY_POLYGON},
    {"Polyline", META_POLYLINE},
    {"SelectClipRegion", META_SELECT_CLIP_REGION},
    {"SelectObject", META_SELECT_OBJECT},
    {"SelectPalette", META_SELECT_PALETTE},
    {"SetDIBitsToDevice", META_SET_DIBITS_TO_DEVICE},
    {"SetPaletteEntries", META_SET_PALETTE_ENTRIES},
    {"StretchBlt", META_STRETCH_BLT},
    {"StretchBlt", META_DIB_STRETCH_BLT},
    {"StretchDiBits", META_STRETCH_DIB},
    {"TextOut", META_TEXT_OUT},
}};

template <typename Reader>
using RecordHandler = FilterStatus (*)(Reader& reader);

// The handler of the rows a version reads over.
template <typename Reader>
FilterStatus ReadIgnoredRecord(Reader&) {
    return STATUS_OK;
}

template <typename Reader>
struct RecordHandlerFor {
    uint16_t function;
    RecordHandler<Reader> handler;
};

// Not constexpr: a handler for a function that no row holds stops the
// table's compile-time construction here.
inline void NoRowForFunction() {}

// A reader version's record table: the shared rows, each with the handler
// the version gives for its function or else ReadIgnoredRecord, and the row
// without a handler that ends the table.
template <typename Reader, size_t N>
constexpr std::array<HandlerEntry<Reader>, READER_RECORD_ROWS + 1> MakeReaderRecordTable(
    const RecordHandlerFor<Reader> (&handlers)[N]) {
    std::array<HandlerEntry<Reader>, READER_RECORD_ROWS + 1> table{};
    for (size_t row = 0; row < READER_RECORD_ROWS; ++row) {
        table[row] = {kReaderRecordRows[row].name, kReaderRecordRows[row].function, 0, ReadIgnoredRecord<Reader>};
    }
    for (const RecordHandlerFor<Reader>& given : handlers) {
        size_t row = 0;
        while (row < READER_RECORD_ROWS && kReaderRecordRows[row].function != given.function) ++row;
        if (row == READER_RECORD_ROWS) NoRowForFunction();
        table[row].handler = given.handler;
    }
    table[READER_RECORD_ROWS] = {nullptr, 0, 0, nullptr};
    return table;
}

// What distinguishes one reader version's record loop from another's.
template <typename Reader>
struct RecordLoopPolicy {
    std::span<const HandlerEntry<Reader>> table;
    // The status for a function number no row holds: 350 refuses the file,
    // 0 skips the record.
    FilterStatus unknownFunctionStatus = STATUS_BAD_FORMAT;
    uint32_t (*bufferedBytes)(uint16_t function, uint32_t parameterBytes) = StandardBufferedBytes;
    // Called after every record that was handled (progress); a nonzero
    // result ends the load with it.
    FilterStatus (*afterRecord)(Reader& reader, const MetafileStream& input) = nullptr;
    // Which records may be left out when they do not hold what their counts
    // say (DRAWING) and which fail the load then (STATE).
    RecordKind (*recordKind)(uint16_t function) = StandardRecordKind;
};

// The after-record hook of a reader whose progress is the input's position
// within the options' range; each reader version keeps its own step.
template <typename Reader, ProgressStep& step>
FilterStatus ReportRecordProgress(Reader& reader, const MetafileStream& input) {
    return ReportProgress(step, reader.options, input.position(), input.length());
}

// Linear search from row 0 to the first row without a handler; the first row
// with the function wins. -1 when none holds it.
template <typename Reader>
int FindRecordHandler(std::span<const HandlerEntry<Reader>> table, uint16_t function) {
    for (size_t row = 0; row < table.size() && table[row].handler; ++row) {
        if (table[row].function == function) return static_cast<int>(row);
    }
    return -1;
}

// What a record whose handler wanted more than the record holds comes to:
// a drawing record is left out (0) and reading goes on; any other record
// fails the load with 350. A status other than 0 or 350 stands.
inline FilterStatus OverrunRecordStatus(RecordKind kind, FilterStatus status) {
    if (status != STATUS_OK && status != STATUS_BAD_FORMAT) return status;
    return kind == RecordKind::DRAWING ? STATUS_OK : STATUS_BAD_FORMAT;
}

// Reads and dispatches records up to the end record (0) or the first nonzero
// status. Handlers read everything a record holds before they add to the
// drawing, so that a record left out leaves nothing behind.
template <typename Reader>
FilterStatus ReadMetafileRecords(MetafileStream& input, Reader& reader, const RecordLoopPolicy<Reader>& policy) {
    for (;;) {
        FilterStatus status = input.NextRecord(policy.bufferedBytes);
        if (status == SIGNAL_END_RECORD) return STATUS_OK;
        if (status != STATUS_OK) return status;

        int row = FindRecordHandler(policy.table, input.record().function);
        status = row < 0 ? policy.unknownFunctionStatus : policy.table[row].handler(reader);
        if (input.overran()) status = OverrunRecordStatus(policy.recordKind(input.record().function), status);
        if (status != STATUS_OK) return status;

        status = input.FinishRecord();
        if (status == STATUS_OK && policy.afterRecord) status = policy.afterRecord(reader, input);
        if (status != STATUS_OK) return status;
    }
}

}  // namespace kvr
