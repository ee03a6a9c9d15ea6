// Image objects: "BeginImageObject" opens an entry under the object's name,
// and "ImagePicData" fields carry its IOCA image segment, which becomes a
// device-independent bitmap that Bitblt orders draw.
#include <algorithm>
#include <cstring>
#include <span>

#include "kvr/frame/bitmap.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/images.h"
#include "kvr/met_import/met_loader.h"

namespace kvr {

namespace {

// The segment's self-defining fields: an identifier byte, then operands of
// which some must hold fixed values.
constexpr uint8_t kBeginSegment = 0x70;
constexpr uint8_t kEndSegment = 0x71;
constexpr uint8_t kBeginImageContent = 0x91;
constexpr uint8_t kEndImageContent = 0x93;
constexpr uint8_t kImageSize = 0x94;
constexpr uint8_t kEncoding = 0x95;
constexpr uint8_t kIdeSize = 0x96;
constexpr uint8_t kLutId = 0x97;
constexpr uint8_t kIdeStructure = 0x9B;
constexpr uint8_t kLongField = 0xFE;
constexpr uint8_t kImageDataCode = 0x92;

bool Expect(std::initializer_list<uint8_t> values) {
    for (uint8_t value : values)
        if (gGoca.cursor.Byte() != value) return false;
    return !gGoca.cursor.Overrun();
}

// The bit count sets up the entry's bitmap from the size read before it.
FilterStatus SetUpBitmap(ImageEntry& entry, uint8_t bitCount) {
    entry.bitCount = bitCount;
    if (FilterStatus status = PlanDib(bitCount, entry.width, entry.height, entry.layout)) return status;
    if (FilterStatus status = ChargeImageBytes(entry.layout.fileSize)) return status;
    DescribeDib(entry.layout);
    entry.rowStride = static_cast<uint16_t>(entry.layout.rowStride);
    entry.writeOffset = entry.layout.bitsOffset;
    // A new block: Bitblt objects that drew the old one keep it.
    entry.bitmap = std::vector<uint8_t>(entry.layout.fileSize, 0);
    entry.headersWritten = false;
    return STATUS_OK;
}

// The entry's bitmap for writing. Once Bitblt orders share it, a change is
// made to a copy, which counts against the budget like a new image.
FilterStatus WritableBitmap(ImageEntry& entry, std::vector<uint8_t>*& bytes) {
    if (entry.bitmap.IsShared()) {
        if (FilterStatus status = ChargeImageBytes(entry.bitmap.size())) return status;
    }
    bytes = &entry.bitmap.Mutable();
    return STATUS_OK;
}

// Image data goes on where the last piece ended, as it stands; what would
// pass the end of the bitmap is dropped.
FilterStatus AppendImageData(ImageEntry& entry, const uint8_t* bytes, uint32_t count) {
    uint64_t room = entry.writeOffset < entry.bitmap.size() ? entry.bitmap.size() - entry.writeOffset : 0;
    const uint32_t offset = entry.writeOffset;
    entry.writeOffset = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{entry.writeOffset} + count, UINT32_MAX));
    if (room == 0 || count == 0) return STATUS_OK;
    std::vector<uint8_t>* bitmap = nullptr;
    if (FilterStatus status = WritableBitmap(entry, bitmap)) return status;
    std::memcpy(bitmap->data() + offset, bytes, std::min<uint64_t>(count, room));
    return STATUS_OK;
}

FilterStatus ReadSegmentField(ImageEntry& entry) {
    OrderCursor& cursor = gGoca.cursor;
    switch (cursor.Byte()) {
        case kBeginSegment:
        case kEndSegment: return Expect({0x00}) ? STATUS_OK : STATUS_BAD_FORMAT;
        case kBeginImageContent: return Expect({0x01, 0xFF}) ? STATUS_OK : STATUS_BAD_FORMAT;
        case kImageSize: {
            if (!Expect({0x09, 0x02}) || !cursor.Skip(4)) return STATUS_BAD_FORMAT;
            entry.height = static_cast<int16_t>(cursor.BigEndianWord());
            entry.width = static_cast<int16_t>(cursor.BigEndianWord());
            return STATUS_OK;
        }
        case kEncoding: return Expect({0x02, 0x03, 0x03}) ? STATUS_OK : STATUS_BAD_FORMAT;
        case kIdeSize: {
            if (!Expect({0x01})) return STATUS_BAD_FORMAT;
            uint8_t bitCount = cursor.Byte();
            if (cursor.Overrun()) return STATUS_BAD_FORMAT;
            return SetUpBitmap(entry, bitCount);
        }
        case kLutId: return Expect({0x01}) && cursor.Skip(1) ? STATUS_OK : STATUS_BAD_FORMAT;
        case kIdeStructure: {
            if (!Expect({0x08}) || !cursor.Skip(1) || !Expect({0x01}) || !cursor.Skip(6)) return STATUS_BAD_FORMAT;
            return STATUS_OK;
        }
        case kLongField: {
            if (!Expect({kImageDataCode})) return STATUS_BAD_FORMAT;
            uint16_t count = cursor.BigEndianWord();
            const uint8_t* bytes = cursor.Position();
            if (!cursor.Skip(count)) return STATUS_BAD_FORMAT;
            if (entry.bitmap.empty()) return STATUS_NO_IMAGE;
            return AppendImageData(entry, bytes, count);
        }
        case kEndImageContent: {
            if (!Expect({0x00})) return STATUS_BAD_FORMAT;
            if (entry.bitmap.empty()) return STATUS_NO_IMAGE;
            std::vector<uint8_t>* bitmap = nullptr;
            if (FilterStatus status = WritableBitmap(entry, bitmap)) return status;
            // IOCA holds a 24-bit pixel red first, a bitmap blue first.
            if (entry.bitCount == 24 && bitmap->size() > entry.layout.bitsOffset) {
                SwapRedAndBlue(std::span<uint8_t>(*bitmap).subspan(entry.layout.bitsOffset), entry.layout.rowStride,
                               static_cast<uint32_t>(entry.layout.width));
            }
            DescribeDib(entry.layout);
            WriteDibHeaders(*bitmap);
            entry.headersWritten = true;
            return STATUS_OK;
        }
        default: return STATUS_BAD_FORMAT;
    }
}

}  // namespace

FilterStatus BeginImageObject() {
    OrderCursor& cursor = gGoca.cursor;
    OpenImageEntry(cursor.Position(), cursor.Left());
    return STATUS_OK;
}

FilterStatus ImagePicData() {
    ImageEntry* entry = CurrentImageEntry();
    // Image data outside an image object belongs to nothing.
    if (!entry) return STATUS_BAD_FORMAT;
    while (gGoca.cursor.Left() != 0) {
        if (FilterStatus status = ReadSegmentField(*entry)) return status;
        if (gGoca.cursor.Overrun()) return STATUS_BAD_FORMAT;
    }
    return STATUS_OK;
}

}  // namespace kvr
