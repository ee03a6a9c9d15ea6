/*
 * Converts the placeable header and the metafile header between file bytes and structures, with
 * the encoders using the same offsets as the decoders. Decoding copies fields without judging
 * them; ValidateMetafileHeader is a separate test on raw bytes. Callers supply buffers large
 * enough for the whole header.
 */
#include "kvr/metafile/metafile_format.h"

#include "kvr/frame/byte_order.h"

namespace kvr {

// XOR of the first ten 16-bit words, bytes 0 to 19, which covers the fields that
// EncodePlaceableHeader writes ahead of the checksum.
uint16_t PlaceableChecksum(const uint8_t* header) {
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= GetU16(header + 2 * i);
    return sum;
}

PlaceableHeader DecodePlaceableHeader(const uint8_t* bytes) {
    PlaceableHeader header;
    header.key = GetU32(bytes);
    header.handle = GetU16(bytes + 4);
    // The casts restore the sign of the coordinates: 0xFFFF becomes -1.
    header.left = static_cast<int16_t>(GetU16(bytes + 6));
    header.top = static_cast<int16_t>(GetU16(bytes + 8));
    header.right = static_cast<int16_t>(GetU16(bytes + 10));
    header.bottom = static_cast<int16_t>(GetU16(bytes + 12));
    header.unitsPerInch = GetU16(bytes + 14);
    header.reserved = GetU32(bytes + 16);
    header.checksum = GetU16(bytes + PLACEABLE_CHECKSUM_OFFSET);
    return header;
}

void EncodePlaceableHeader(const PlaceableHeader& header, uint8_t* bytes) {
    PutU32(bytes, header.key);
    PutU16(bytes + 4, header.handle);
    PutU16(bytes + 6, static_cast<uint16_t>(header.left));
    PutU16(bytes + 8, static_cast<uint16_t>(header.top));
    PutU16(bytes + 10, static_cast<uint16_t>(header.right));
    PutU16(bytes + 12, static_cast<uint16_t>(header.bottom));
    PutU16(bytes + 14, header.unitsPerInch);
    PutU32(bytes + 16, header.reserved);
    // Must come last, since it is computed from the bytes just written. The checksum held in the
    // structure is ignored.
    PutU16(bytes + PLACEABLE_CHECKSUM_OFFSET, PlaceableChecksum(bytes));
}

MetafileHeader DecodeMetafileHeader(const uint8_t* bytes) {
    MetafileHeader header;
    header.type = GetU16(bytes);
    header.headerSize = GetU16(bytes + 2);
    header.version = GetU16(bytes + 4);
    header.fileSizeWords = GetU32(bytes + HEADER_FILE_SIZE_OFFSET);
    header.objectCount = GetU16(bytes + 10);
    header.largestRecordWords = GetU32(bytes + HEADER_LARGEST_RECORD_OFFSET);
    header.parameterCount = GetU16(bytes + 16);
    return header;
}

void EncodeMetafileHeader(const MetafileHeader& header, uint8_t* bytes) {
    PutU16(bytes, header.type);
    PutU16(bytes + 2, header.headerSize);
    PutU16(bytes + 4, header.version);
    PutU32(bytes + HEADER_FILE_SIZE_OFFSET, header.fileSizeWords);
    PutU16(bytes + 10, header.objectCount);
    PutU32(bytes + HEADER_LARGEST_RECORD_OFFSET, header.largestRecordWords);
    PutU16(bytes + 16, header.parameterCount);
}

bool ValidateMetafileHeader(std::span<const uint8_t> bytes) {
    // The placeable key alone is enough, and the metafile header behind it is not examined. This
    // test needs four bytes, the one below six, so the sizes are checked separately.
    if (bytes.size() >= 4 && GetU32(bytes.data()) == PLACEABLE_KEY) return true;
    if (bytes.size() < 6) return false;
    const uint16_t type = GetU16(bytes.data());
    const uint16_t headerSize = GetU16(bytes.data() + 2);
    const uint16_t version = GetU16(bytes.data() + 4);
    return (type == 1 || type == 2) && headerSize == METAFILE_HEADER_WORDS &&
           (version == 0x0300 || version == 0x030A || version == 0x0100);
}

}  // namespace kvr
