// Dispatch tables searched by code: the structured-field table of the OS/2
// metafile loader and the GOCA order tables.
#pragma once

#include <array>
#include <cstdint>

#include "kvrfilter.h"

namespace kvr {

using TableHandler = FilterStatus (*)();

struct HandlerEntry {
    const char* name;  // "" ends the table
    uint16_t code;
    uint16_t flag;  // 0; no search reads it
    TableHandler handler;
};

// Row index of code, searched from row 0 up to the row with an empty name;
// -1 when the table does not hold it.
int FindHandlerEntry(uint16_t code, const HandlerEntry* table);

// FindHandlerEntry for the orders of a field, which come by the million: the
// row of each one-byte code is searched once and then kept, for one table at
// a time. A table must not change while an index holds its rows.
class HandlerRowIndex {
public:
    HandlerRowIndex() { rows_.fill(kNotSearched); }
    int Find(uint16_t code, const HandlerEntry* table);

private:
    static constexpr int16_t kNotSearched = -2;
    const HandlerEntry* table_ = nullptr;
    std::array<int16_t, 256> rows_;
};

}  // namespace kvr
