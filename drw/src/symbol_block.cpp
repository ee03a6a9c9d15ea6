/*
 * Holds the fixed head of a Symbol record as raw bytes and reads or changes its fields by offset.
 * Every access here goes through Field, which checks the range.
 */
#include "kvr/drw/symbol_block.h"

#include <algorithm>

#include "kvr/drw/record_format.h"
#include "kvr/frame/byte_order.h"

namespace kvr::drw {

// A short body fills only the front of the block; bytes past kSymbolHeadSize are ignored.
SymbolBlock SymbolBlock::FromBody(std::span<const uint8_t> body) {
    SymbolBlock block;
    std::copy_n(body.begin(), std::min<size_t>(body.size(), kSymbolHeadSize), block.bytes_.begin());
    return block;
}

// The field of size bytes at offset; at() on its last byte keeps every
// field inside the block.
uint8_t* SymbolBlock::Field(uint16_t offset, uint16_t size) { return &bytes_.at(offset + size - 1) - (size - 1); }
// For offset 4 and size 2, at(5) checks the last byte and throws if it is outside; stepping back
// one gives byte 4.
const uint8_t* SymbolBlock::Field(uint16_t offset, uint16_t size) const {
    return &bytes_.at(offset + size - 1) - (size - 1);
}

uint16_t SymbolBlock::U16(uint16_t offset) const { return GetU16(Field(offset, 2)); }
uint32_t SymbolBlock::U32(uint16_t offset) const { return GetU32(Field(offset, 4)); }
void SymbolBlock::SetU16(uint16_t offset, uint16_t value) { PutU16(Field(offset, 2), value); }
void SymbolBlock::SetU32(uint16_t offset, uint32_t value) { PutU32(Field(offset, 4), value); }

void SymbolBlock::SetPoint(uint16_t offset, DrwPoint point) {
    SetS16(offset, point.x);
    SetS16(offset + 2, point.y);
}

void SymbolBlock::SetBox(uint16_t offset, DrwBox box) {
    SetPoint(offset, {box.x1, box.y1});
    SetPoint(offset + 4, {box.x2, box.y2});
}

// Composites and paths keep their counts at different offsets; other kinds have no members and
// give 0.
uint16_t SymbolBlock::memberCount() const {
    if (kind() == static_cast<uint8_t>(DrwKind::Composite)) return U16(symbol::kCompositeCount);
    return IsPathKind(kind()) ? U16(symbol::kPathCount) : 0;
}

}  // namespace kvr::drw
