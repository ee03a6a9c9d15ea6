// Bit map and pixel map opcodes into Bitmap objects holding DIBs.
//
// A bit map is 1 bit deep, drawn in the foreground colour on white; an
// indexed pixel map brings its colour table; a direct pixel map (16 or 32
// bits) becomes a 24-bit DIB. Rows arrive top row first, unpacked or
// PackBits-packed (16-bit pixels in 2-byte units, 32-bit ones as planes of
// red, green and blue), and are stored bottom-up as a DIB wants them.
#include <algorithm>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/options.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/dib_store.h"
#include "kvr/pict_import/opcode_handlers.h"
#include "kvr/pict_import/pict_reader.h"
#include "kvr/shapes2/packbits.h"

namespace kvr::pict_import {

namespace {

// One image may take at most this much decoded.
constexpr uint64_t kLargestImage = 64u << 20;
constexpr uint32_t kInfoHeaderSize = 40;

ProgressStep gRowProgress;

struct MapRecord {
    bool pixMap = false;  // a pixel map, not a 1-bit bit map
    bool direct = false;  // direct pixels: 24 bits in the DIB
    uint16_t rowBytes = 0;
    Box16 bounds, source, destination;
    uint16_t packType = 0, pixelType = 0, pixelSize = 1, cmpCount = 1;
    uint16_t mode = 0;
};

// The colour table of an indexed pixel map into the palette from entry 0
// on; entries past 256 are read and dropped.
FilterStatus ReadColourTable() {
    uint8_t header[pict::kColorTableHeaderSize];
    if (!ReadBytes(header, sizeof header)) return STATUS_READ;
    const uint32_t entries = uint32_t{GetBE16(header + 6)} + 1;
    if (uint64_t{entries} * pict::kColorEntrySize > BytesLeft()) return STATUS_READ;
    for (uint32_t i = 0; i < entries; ++i) {
        uint8_t entry[pict::kColorEntrySize];
        if (!ReadBytes(entry, sizeof entry)) return STATUS_READ;
        if (i >= gPict.palette.size()) continue;
        const uint32_t red = entry[2], green = entry[4], blue = entry[6];  // the high bytes
        gPict.palette[i] = blue | green << 8 | red << 16;
    }
    return STATUS_OK;
}

FilterStatus ReadMapRecord(bool direct, bool region, MapRecord& map) {
    uint16_t rowBytes = 0;
    if (!ReadU16(rowBytes) || !ReadRect(map.bounds)) return STATUS_READ;
    map.pixMap = direct || (rowBytes & pict::kPixMapFlag);
    map.rowBytes = rowBytes & ~pict::kPixMapFlag;
    if (map.pixMap) {
        uint8_t record[pict::kPixMapRecordSize - 10];
        if (!ReadBytes(record, sizeof record)) return STATUS_READ;
        map.packType = GetBE16(record + 2);
        map.pixelType = GetBE16(record + 16);
        map.pixelSize = GetBE16(record + 18);
        map.cmpCount = GetBE16(record + 20);
        map.direct = direct || map.pixelType >= pict::kPixelTypeDirect;
        if (!map.direct) {
            if (FilterStatus status = ReadColourTable()) return status;
        }
    }
    if (!ReadRect(map.source) || !ReadRect(map.destination) || !ReadU16(map.mode)) return STATUS_READ;
    return region ? SkipRegion() : STATUS_OK;
}

uint32_t RasterOp(uint16_t mode, bool pixMap) {
    switch (mode) {
        case 1: return pixMap ? 0x00EE0086 : 0x008800C6;  // srcOr: SRCPAINT, SRCAND
        case 2: return 0x00660046;                        // SRCINVERT
        case 3: return pixMap ? 0x008800C6 : 0x00CC0020;  // srcBic: SRCAND, SRCCOPY
        case 4: return 0x00330008;                        // NOTSRCCOPY
        case 8: return 0x00F00021;                        // PATCOPY
        case 9: return 0x00FB0A09;                        // PATPAINT
        case 10: return 0x005A0049;                       // PATINVERT
        default: return 0x00CC0020;                       // SRCCOPY
    }
}

// How the rows of a direct map are laid out: QuickDraw packs 16-bit pixels
// in 2-byte units (3) and 32-bit ones as planes (4) when the map says 0;
// 1 is unpacked, 2 unpacked red, green, blue triplets.
uint16_t DirectPackType(const MapRecord& map) {
    if (map.packType != 0) return map.packType;
    return map.pixelSize == 16 ? pict::kPackTypeWords : pict::kPackTypePlanes;
}

struct RowLayout {
    bool packed = false;
    uint32_t length = 0;    // bytes a row has unpacked
    size_t unit = 1;        // of the packing
    uint16_t bitCount = 1;  // of the DIB
    uint32_t stride = 0;    // of the DIB
    uint16_t colours = 0;
};

FilterStatus Layout(const MapRecord& map, int32_t width, RowLayout& row) {
    const uint16_t op = gPict.currentOpcode;
    // BitsRect and BitsRgn rows are never packed, nor rows under 8 bytes.
    row.packed = op != pict::OP_BITS_RECT && op != pict::OP_BITS_RGN && pict::RowsArePacked(map.rowBytes);
    row.length = map.rowBytes;
    if (map.direct) {
        if (map.pixelSize != 16 && map.pixelSize != 32) return STATUS_BAD_FORMAT;
        const uint16_t packType = DirectPackType(map);
        if (packType == pict::kPackTypeUnpacked || packType == 2) row.packed = false;
        if (packType == 2) row.length = static_cast<uint32_t>(width) * 3;
        if (row.packed && packType == pict::kPackTypeWords) row.unit = 2;
        if (row.packed && packType == pict::kPackTypePlanes && map.pixelSize == 32 && map.cmpCount == 3)
            row.length = map.rowBytes / 4u * 3u;
        row.bitCount = 24;
    } else if (map.pixMap) {
        // QuickDraw's 2-bit maps have no DIB of their own depth.
        if (map.pixelSize != 1 && map.pixelSize != 4 && map.pixelSize != 8) return STATUS_BAD_FORMAT;
        row.bitCount = map.pixelSize;
        row.colours = static_cast<uint16_t>(1u << map.pixelSize);
    } else {
        row.colours = 2;
    }
    row.stride = (static_cast<uint32_t>(width) * row.bitCount + 31) / 32 * 4;
    return STATUS_OK;
}

// A direct row as 24-bit blue, green, red: at most width pixels are written.
// Packed 32-bit rows of packType 4 hold planes; unpacked ones (and those
// under 8 bytes, never packed) hold xRGB pixels.
void ToBgr(const MapRecord& map, bool planar, const uint8_t* from, uint32_t length, int32_t width, uint8_t* to) {
    const uint16_t packType = DirectPackType(map);
    const uint32_t w = static_cast<uint32_t>(width);
    auto put = [&](uint32_t i, uint8_t r, uint8_t g, uint8_t b) {
        to[3 * i] = b;
        to[3 * i + 1] = g;
        to[3 * i + 2] = r;
    };
    if (map.pixelSize == 16) {
        const uint32_t n = std::min(length / 2, w);
        for (uint32_t i = 0; i < n; ++i) {
            const uint16_t v = GetBE16(from + 2 * i);
            put(i, static_cast<uint8_t>(((v >> 10) & 0x1F) << 3), static_cast<uint8_t>(((v >> 5) & 0x1F) << 3),
                static_cast<uint8_t>((v & 0x1F) << 3));
        }
    } else if (planar) {
        const uint32_t planes = map.cmpCount == 3 ? 3 : 4;
        const uint32_t n = length / planes, skip = planes - 3;
        for (uint32_t i = 0; i < std::min(n, w); ++i)
            put(i, from[skip * n + i], from[(skip + 1) * n + i], from[(skip + 2) * n + i]);
    } else if (packType == 2) {
        for (uint32_t i = 0; i < std::min(length / 3, w); ++i) put(i, from[3 * i], from[3 * i + 1], from[3 * i + 2]);
    } else {
        // xRGB pixels.
        for (uint32_t i = 0; i < std::min(length / 4, w); ++i)
            put(i, from[4 * i + 1], from[4 * i + 2], from[4 * i + 3]);
    }
}

// The DIB's information header and palette.
std::vector<uint8_t> DibHeader(const RowLayout& row, int32_t width, int32_t height) {
    std::vector<uint8_t> header(kInfoHeaderSize + 4u * row.colours, 0);
    BitmapInfoHeader info;
    info.headerSize = kInfoHeaderSize;
    info.width = width;
    info.height = height;
    info.planes = 1;
    info.bitCount = row.bitCount;
    info.imageSize = row.stride * static_cast<uint32_t>(height);
    WriteBitmapInfoHeader(info, header.data());
    for (uint16_t i = 0; i < row.colours; ++i) {
        const uint32_t c = gPict.palette[i];
        header[kInfoHeaderSize + 4u * i] = static_cast<uint8_t>(c);
        header[kInfoHeaderSize + 4u * i + 1] = static_cast<uint8_t>(c >> 8);
        header[kInfoHeaderSize + 4u * i + 2] = static_cast<uint8_t>(c >> 16);
    }
    return header;
}

// Reads the rows into the store; 0, STATUS_READ, or a status of the store
// or the progress callback.
FilterStatus ReadRows(const MapRecord& map, const RowLayout& layout, int32_t width, int32_t height, DibStore& store) {
    std::vector<uint8_t> packed, unpacked(std::max<uint32_t>(layout.length, 1)), dibRow(layout.stride);
    const bool wordCount = pict::RowCountIsWord(map.rowBytes);
    uint32_t consumed = 0;
    for (int32_t r = 0; r < height; ++r) {
        std::fill(unpacked.begin(), unpacked.end(), 0);
        if (layout.packed) {
            uint16_t count = 0;
            uint8_t byte = 0;
            if (wordCount ? !ReadU16(count) : !ReadU8(byte)) return STATUS_READ;
            if (!wordCount) count = byte;
            packed.resize(count);
            if (!ReadBytes(packed.data(), count)) return STATUS_READ;
            consumed += (wordCount ? 2u : 1u) + count;
            // A row that unpacks short keeps what it gave, the rest blank.
            shapes2::UnpackBits(packed, std::span<uint8_t>(unpacked.data(), layout.length), layout.unit);
        } else {
            if (!ReadBytes(unpacked.data(), layout.length)) return STATUS_READ;
            consumed += layout.length;
        }
        std::fill(dibRow.begin(), dibRow.end(), 0);
        if (map.direct) {
            const bool planar = layout.packed && DirectPackType(map) == pict::kPackTypePlanes;
            ToBgr(map, planar, unpacked.data(), layout.length, width, dibRow.data());
        } else {
            std::copy_n(unpacked.begin(), std::min<size_t>(layout.length, layout.stride), dibRow.begin());
        }
        if (FilterStatus status = store.WriteRow(dibRow.data())) return status;
        if (gOptions && gOptions->progressProc) {
            if (FilterStatus status = ReportProgress(gRowProgress, gOptions, InputPosition(), gPict.fileLength))
                return status;
        }
    }
    return SkipBytes(PaddedLength(consumed) - consumed);
}

FilterStatus ReadMap(bool direct, bool region) {
    MapRecord map;
    if (FilterStatus status = ReadMapRecord(direct, region, map)) return status;
    const int32_t width = int32_t{map.bounds.x1} - map.bounds.x0;
    const int32_t height = int32_t{map.bounds.y1} - map.bounds.y0;
    if (width <= 0 || height <= 0) return STATUS_BAD_FORMAT;
    RowLayout layout;
    if (FilterStatus status = Layout(map, width, layout)) return status;
    if (uint64_t{layout.stride} * static_cast<uint32_t>(height) > kLargestImage) return STATUS_BAD_FORMAT;
    // Every row takes at least its count, or its bytes, from the picture.
    const uint64_t least = layout.packed ? (pict::RowCountIsWord(map.rowBytes) ? 2u : 1u) : layout.length;
    if (least * static_cast<uint32_t>(height) > BytesLeft()) return STATUS_READ;
    if (!map.pixMap) {
        gPict.palette[0] = 0x00FFFFFF;
        const uint32_t c = gPict.foreColour;  // a COLORREF, red in the low byte
        gPict.palette[1] = (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16;
    }

    ShapeObject& bitmap = NewPictObject(KIND_BITMAP);
    bitmap.box = map.destination;
    bitmap.originX = map.destination.x0;
    bitmap.originY = map.destination.y0;
    const int16_t left = static_cast<int16_t>(map.source.x0 - map.bounds.x0);
    const int16_t top = static_cast<int16_t>(map.source.y0 - map.bounds.y0);
    bitmap.sourceRect = {left, top, static_cast<int16_t>(left + (map.source.x1 - map.source.x0)),
                         static_cast<int16_t>(top + (map.source.y1 - map.source.y0))};
    bitmap.bitCount = layout.bitCount;
    bitmap.rowBytes = static_cast<uint16_t>(layout.stride);
    bitmap.planes = 1;
    bitmap.pixelHeight = static_cast<int16_t>(height);
    bitmap.pixelWidth = static_cast<int16_t>(width);
    bitmap.colorCount = layout.colours;
    bitmap.rasterOp = RasterOp(map.mode, map.pixMap);

    const std::vector<uint8_t> header = DibHeader(layout, width, height);
    DibStore store(bitmap, static_cast<uint32_t>(header.size()), layout.stride, static_cast<uint32_t>(height));
    FilterStatus status = store.Open();
    if (status == STATUS_OK) status = store.WriteHeader(header);
    if (status == STATUS_OK) status = ReadRows(map, layout, width, height, store);
    if (status == STATUS_OK) status = store.Finish();
    if (status != STATUS_OK) store.Discard();
    return status;
}

}  // namespace

FilterStatus BitsOpcode() {
    const uint16_t op = gPict.currentOpcode;
    return ReadMap(false, op == pict::OP_BITS_RGN || op == pict::OP_PACK_BITS_RGN);
}

FilterStatus DirectBits() {
    uint32_t baseAddr = 0;
    if (!ReadU32(baseAddr)) return STATUS_READ;
    // DirectBitsRgn is DirectBitsRect with the mask region after the mode.
    return ReadMap(true, gPict.currentOpcode == pict::OP_DIRECT_BITS_RGN);
}

}  // namespace kvr::pict_import
