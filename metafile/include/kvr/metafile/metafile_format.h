// The two headers at the start of a Windows metafile and their byte layout,
// shared by every metafile reader and writer: the optional 22-byte placeable
// header with its checksum and the 18-byte metafile header.
#pragma once

#include <cstdint>
#include <span>

namespace kvr {

constexpr uint32_t PLACEABLE_KEY = 0x9AC6CDD7;  // D7 CD C6 9A in file order
constexpr uint32_t PLACEABLE_HEADER_SIZE = 22;
constexpr uint32_t METAFILE_HEADER_SIZE = 18;
constexpr uint16_t METAFILE_HEADER_WORDS = 9;

// Byte offsets of the fields a writer patches once the records are written.
constexpr uint32_t PLACEABLE_BOX_OFFSET = 6;  // left, top, right, bottom, units per inch
constexpr uint32_t PLACEABLE_CHECKSUM_OFFSET = 20;
constexpr uint32_t HEADER_FILE_SIZE_OFFSET = 6;  // file size in words, then the object count
constexpr uint32_t HEADER_LARGEST_RECORD_OFFSET = 12;

struct PlaceableHeader {
    uint32_t key = 0;  // 0 when the metafile has none
    uint16_t handle = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t unitsPerInch = 0;
    uint32_t reserved = 0;
    uint16_t checksum = 0;
};

struct MetafileHeader {
    uint16_t type = 0;
    uint16_t headerSize = 0;  // words; must be 9
    uint16_t version = 0;
    uint32_t fileSizeWords = 0;
    uint16_t objectCount = 0;
    uint32_t largestRecordWords = 0;
    uint16_t parameterCount = 0;
};

// Whether bytes (up to the first 32 of a file) start a metafile: the
// placeable key, or a metafile header of type 1 or 2 with header size 9 and
// version 0x0300, 0x030A or 0x0100.
bool ValidateMetafileHeader(std::span<const uint8_t> bytes);

// The placeable header's checksum: the XOR of its first ten 16-bit words.
uint16_t PlaceableChecksum(const uint8_t* header);

// Each codec reads or writes exactly its header's size in bytes.
PlaceableHeader DecodePlaceableHeader(const uint8_t* bytes);
// Writes every field but the checksum, then the checksum of what it wrote.
void EncodePlaceableHeader(const PlaceableHeader& header, uint8_t* bytes);
MetafileHeader DecodeMetafileHeader(const uint8_t* bytes);
void EncodeMetafileHeader(const MetafileHeader& header, uint8_t* bytes);

}  // namespace kvr
