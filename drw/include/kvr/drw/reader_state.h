// The record loop's state for one conversion, reset as each read starts.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drw/bitmap_file.h"
#include "kvr/drw/group_linker.h"
#include "kvr/drw/reader.h"
#include "kvr/drw/record_input.h"

namespace kvr::drw {

struct DrwReaderState {
    RecordInput* input = nullptr;
    FilterOptions* options = nullptr;
    DrwDrawing* drawing = nullptr;
    GroupLinker linker;
    DrwSymbol* currentSymbol = nullptr;  // the one data records apply to
    std::vector<uint8_t> body;           // the shared record buffer
    BitmapFileWriter bitmapWriter;       // the file of the current bitmap symbol
    uint64_t imageBytes = 0;             // bitmap bytes of this read
};

extern DrwReaderState gDrwReader;
// The most the bitmaps of one read may take together (kImageBudgetBytes;
// tests lower it).
extern uint64_t gDrwImageBudget;

void InitDrwState();

}  // namespace kvr::drw
