// Bit map and pixel map opcodes, passed over by their layout.
#include "kvr/pict/pict_format.h"
#include "opcode_handlers.h"
#include "pict_reader.h"

namespace kvr::pict_import {

namespace {

struct MapLayout {
    uint16_t rowBytes = 0;  // without the pixel map flag
    bool pixMap = false;
    Box16 bounds;
    uint16_t packType = 0;
};

FilterStatus ReadMapHeader(bool direct, MapLayout& map) {
    uint16_t rowBytes = 0;
    if (!ReadU16(rowBytes) || !ReadRect(map.bounds)) return STATUS_READ;
    map.pixMap = direct || (rowBytes & pict::kPixMapFlag);
    map.rowBytes = rowBytes & ~pict::kPixMapFlag;
    if (!map.pixMap) return STATUS_OK;
    uint8_t record[pict::kPixMapRecordSize - 10];
    if (!ReadBytes(record, sizeof record)) return STATUS_READ;
    map.packType = static_cast<uint16_t>(record[2] << 8 | record[3]);
    const uint16_t pixelType = static_cast<uint16_t>(record[16] << 8 | record[17]);
    if (pixelType >= pict::kPixelTypeDirect) return STATUS_OK;
    uint8_t table[pict::kColorTableHeaderSize];
    if (!ReadBytes(table, sizeof table)) return STATUS_READ;
    const uint32_t entries = (uint32_t{table[6]} << 8 | table[7]) + 1;
    return SkipBytes(entries * pict::kColorEntrySize);
}

// Rows of fewer than 8 bytes are never packed, nor are those of BitsRect
// and BitsRgn, nor direct rows of packType 1.
bool RowsPacked(const MapLayout& map, bool direct) {
    const uint16_t op = gPict.currentOpcode;
    if (op == pict::OP_BITS_RECT || op == pict::OP_BITS_RGN) return false;
    if (direct && map.packType == pict::kPackTypeUnpacked) return false;
    return pict::RowsArePacked(map.rowBytes);
}

FilterStatus PassRows(const MapLayout& map, bool direct) {
    const int32_t height = int32_t{map.bounds.y1} - map.bounds.y0;
    const bool packed = RowsPacked(map, direct);
    uint32_t total = 0;
    for (int32_t row = 0; row < height && !gPict.pictureEnded; ++row) {
        uint32_t length = map.rowBytes;
        if (packed) {
            if (pict::RowCountIsWord(map.rowBytes)) {
                uint16_t count = 0;
                if (!ReadU16(count)) return STATUS_READ;
                length = count;
                total += 2;
            } else {
                uint8_t count = 0;
                if (!ReadU8(count)) return STATUS_READ;
                length = count;
                total += 1;
            }
        }
        total += length;
        SkipBytes(length);
    }
    return SkipBytes(PaddedLength(total) - total);
}

FilterStatus PassMap(bool direct, bool region) {
    MapLayout map;
    if (FilterStatus status = ReadMapHeader(direct, map)) return status;
    uint8_t rects[2 * pict::kRectSize + 2];
    if (!ReadBytes(rects, sizeof rects)) return STATUS_READ;
    if (region) {
        if (FilterStatus status = SkipRegion()) return status;
    }
    return PassRows(map, direct);
}

}  // namespace

FilterStatus BitsOpcode() {
    const uint16_t op = gPict.currentOpcode;
    return PassMap(false, op == pict::OP_BITS_RGN || op == pict::OP_PACK_BITS_RGN);
}

FilterStatus DirectBits() {
    uint32_t baseAddr = 0;
    if (!ReadU32(baseAddr)) return STATUS_READ;
    return PassMap(true, gPict.currentOpcode == pict::OP_DIRECT_BITS_RGN);
}

}  // namespace kvr::pict_import
