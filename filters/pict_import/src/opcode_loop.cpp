// The opcode loop, and the handlers that only pass data over or keep the
// format's bookkeeping.
#include "kvr/frame/byte_order.h"
#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/opcode_handlers.h"
#include "kvr/pict_import/opcode_table.h"
#include "kvr/pict_import/pict_reader.h"

namespace kvr::pict_import {

namespace {

bool IsLineOpcode(uint16_t opcode) { return opcode >= pict::OP_LINE && opcode <= pict::OP_SHORT_LINE_FROM; }

// The input's length, the position kept.
uint32_t MeasureInput() {
    const int64_t at = TellPaged(gInputStream);
    if (at < 0 || SeekPaged(gInputStream, 0, 2) != 0) return 0;
    const int64_t end = TellPaged(gInputStream);
    SeekPaged(gInputStream, static_cast<int32_t>(at), 0);
    return end < 0 ? 0 : static_cast<uint32_t>(end);
}

// The next opcode: one byte in version 1; a big-endian word in version 2,
// or the last byte of the file by itself. False at the end of the file.
bool ReadOpcode(uint16_t& opcode) {
    uint8_t bytes[2] = {};
    const int64_t got = ReadPagedBytes(gInputStream, bytes, gPict.opcodeWidth);
    if (got <= 0) return false;
    opcode = got == 2 ? GetBE16(bytes) : bytes[0];
    return true;
}

const PictOpcodeEntry& CurrentRow() {
    return PictOpcodeTable[static_cast<size_t>(MapPictOpcodeRange(gPict.currentOpcode))];
}

}  // namespace

int MapPictOpcodeRange(uint16_t opcode) {
    const uint16_t range = pict::OpcodeRangeOf(opcode);
    if (range < pict::RANGE_WORD_LENGTH) return range;
    for (size_t row = pict::RANGE_WORD_LENGTH; PictOpcodeTable[row].handler; ++row)
        if (PictOpcodeTable[row].opcode == range) return static_cast<int>(row);
    return -1;
}

FilterStatus ReadPictOpcodes() {
    gPict.fileLength = MeasureInput();
    for (;;) {
        uint16_t opcode = 0;
        if (!ReadOpcode(opcode)) return STATUS_OK;
        if (gOptions && gOptions->progressProc) {
            if (FilterStatus status = ReportProgress(gOpcodeProgress, gOptions, InputPosition(), gPict.fileLength))
                return status;
        }
        gPict.currentOpcode = opcode;
        if (opcode == pict::OP_END_OF_PICTURE) return STATUS_OK;
        const int row = MapPictOpcodeRange(opcode);
        if (row < 0) continue;
        if (opcode < pict::RANGE_WORD_LENGTH && !IsLineOpcode(opcode)) gPict.lineChain = false;
        if (FilterStatus status = PictOpcodeTable[static_cast<size_t>(row)].handler()) return status;
        if (gPict.pictureEnded) return STATUS_OK;
    }
}

FilterStatus SkipFixed() { return SkipBytes(CurrentRow().length); }

FilterStatus SkipWordLength() {
    uint16_t length = 0;
    if (!ReadU16(length)) return STATUS_READ;
    return SkipBytes(PaddedLength(length));
}

FilterStatus SkipLongLength() {
    uint32_t length = 0;
    if (!ReadU32(length)) return STATUS_READ;
    return SkipBytes(PaddedLength(length));
}

FilterStatus SkipRegion() {
    uint16_t size = 0;
    if (!ReadU16(size)) return STATUS_READ;
    if (size < pict::kRectRegionSize) return STATUS_BAD_FORMAT;
    return SkipBytes(PaddedLength(size) - 2);
}

FilterStatus SkipHighByte() { return SkipBytes(2u * (gPict.currentOpcode >> 8)); }

FilterStatus VersionOp() {
    uint8_t version = 0;
    if (!ReadU8(version)) return STATUS_READ;
    if (version == pict::kVersion1Byte) {
        gPict.opcodeWidth = 1;
        return STATUS_OK;
    }
    // Only versions 1 and 2 exist: a wider opcode would not fit a word.
    if (version != 2) return STATUS_BAD_FORMAT;
    gPict.opcodeWidth = 2;
    uint8_t rest = 0;
    return ReadU8(rest) ? STATUS_OK : STATUS_READ;
}

FilterStatus HeaderOp() {
    uint8_t data[pict::kHeaderOpDataSize];
    if (!ReadBytes(data, sizeof data)) return STATUS_READ;
    // An extended header gives the resolution of the coordinates (hRes, a
    // Fixed, after the version and a reserved word).
    const auto version = static_cast<int16_t>(GetBE16(data));
    if (version == pict::kExtendedHeaderOpVersion) {
        const uint32_t hRes = GetBE32(data + 4);
        const uint32_t dots = (hRes + 0x8000) >> 16;
        if (dots != 0 && dots <= 0xFFFF) gPict.unitsPerInch = static_cast<uint16_t>(dots);
    }
    return STATUS_OK;
}

FilterStatus PixelPattern() {
    uint16_t type = 0;
    if (!ReadU16(type)) return STATUS_READ;
    // Type 1 pixel patterns carry a pixel map; only the dithered type 2 is read.
    if (type != 2) return STATUS_BAD_FORMAT;
    uint8_t data[pict::kPatternSize + pict::kRgbColorSize];
    return ReadBytes(data, sizeof data) ? STATUS_OK : STATUS_READ;
}

FilterStatus EndOfPicture() { return STATUS_OK; }

}  // namespace kvr::pict_import
