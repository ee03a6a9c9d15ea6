// The text opcodes: text state, strings and font names.
#include "kvr/pict/pict_format.h"
#include "opcode_handlers.h"
#include "pict_reader.h"

namespace kvr::pict_import {

namespace {

FilterStatus ReadWord(FilterStatus shortStatus) {
    uint16_t word = 0;
    return ReadU16(word) ? STATUS_OK : shortStatus;
}

// count characters, then the pad byte that keeps version 2 data even:
// fixedBytes is what the opcode read before them, the count byte included.
FilterStatus PassText(uint32_t fixedBytes) {
    uint8_t count = 0;
    if (!ReadU8(count)) return STATUS_READ;
    return SkipBytes(PaddedLength(fixedBytes + count) - fixedBytes);
}

}  // namespace

FilterStatus TxFont() { return ReadWord(STATUS_READ); }

FilterStatus TxFace() {
    uint8_t face = 0;
    if (!ReadU8(face)) return STATUS_TRUNCATED;
    if (IsVersion2() && !ReadU8(face)) return STATUS_TRUNCATED;
    return STATUS_OK;
}

FilterStatus TxMode() { return ReadWord(STATUS_TRUNCATED); }

FilterStatus TxSize() { return ReadWord(STATUS_READ); }

FilterStatus LongText() {
    int16_t v = 0, h = 0;
    if (!ReadPoint(v, h)) return STATUS_READ;
    return PassText(pict::kPointSize + 1);
}

FilterStatus DhText() {
    uint8_t dh = 0;
    if (!ReadU8(dh)) return STATUS_READ;
    return PassText(2);
}

FilterStatus DvText() { return DhText(); }

FilterStatus DhDvText() {
    uint8_t d[2];
    if (!ReadBytes(d, 2)) return STATUS_READ;
    return PassText(3);
}

FilterStatus FontName() {
    uint16_t length = 0;
    if (!ReadU16(length)) return STATUS_READ;
    // The length counts the font number and the name's length byte.
    if (length < pict::kFontNameFixedSize) return STATUS_BAD_FORMAT;
    return SkipBytes(PaddedLength(length));
}

}  // namespace kvr::pict_import
