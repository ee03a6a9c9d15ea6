// The record loop and record table shared by the metafile readers. A reader
// version supplies its handler table and its policy; the loop, the framing
// and the lookup stay the same.
#pragma once

#include <cstdint>
#include <span>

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
