// Dispatch tables searched by code: the structured-field table of the OS/2
// metafile loader and the GOCA order tables.
#pragma once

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

}  // namespace kvr
