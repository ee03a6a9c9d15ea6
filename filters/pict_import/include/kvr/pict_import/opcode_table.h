// The PICT reader's opcode table and loop.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kvrfilter.h"

namespace kvr::pict_import {

struct PictOpcodeEntry {
    uint16_t opcode;
    const char* name;
    uint16_t length;  // the fixed data length of the rows that pass their data over by it
    FilterStatus (*handler)();
};

// Rows 0 to 161 are the opcodes 0x00 to 0xA1, each its own row index; rows
// 162 to 175 stand for the ranges of the opcodes above (OpcodeRangeOf);
// an all-zero row ends the table.
constexpr size_t kPictOpcodeRows = 176;
extern const std::array<PictOpcodeEntry, kPictOpcodeRows + 1> PictOpcodeTable;

// The row of an opcode, or -1.
int MapPictOpcodeRange(uint16_t opcode);

// Reads the opcodes from the current position to the end opcode or the end
// of the file, with progress by file position; the first nonzero status of
// a handler or of the progress callback ends it.
FilterStatus ReadPictOpcodes();

}  // namespace kvr::pict_import
