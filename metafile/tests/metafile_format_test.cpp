// The header codecs, checked against header bytes laid out by hand. This test
// links kvr_metafile without either model.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "kvr/metafile/metafile_format.h"

namespace kvr {
namespace {

// A placeable header for the box (-10, 20)-(300, 400) at 1440 units per inch.
constexpr std::array<uint8_t, PLACEABLE_HEADER_SIZE> kPlaceable = {0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0xF6, 0xFF,
                                                                   0x14, 0x00, 0x2C, 0x01, 0x90, 0x01, 0xA0, 0x05,
                                                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The checksum is never assigned in the input, so the last two bytes can match only if the encoder
// works it out from the twenty bytes before them.
TEST(PlaceableHeader, EncodesEveryFieldAndTheXorOfTheFirstTenWords) {
    PlaceableHeader header;
    header.key = PLACEABLE_KEY;
    header.left = -10;
    header.top = 20;
    header.right = 300;
    header.bottom = 400;
    header.unitsPerInch = 1440;
    std::array<uint8_t, PLACEABLE_HEADER_SIZE> bytes{};
    EncodePlaceableHeader(header, bytes.data());

    std::array<uint8_t, PLACEABLE_HEADER_SIZE> expected = kPlaceable;
    // Seven words are listed though ten are summed: the third, ninth and tenth are zero and leave
    // an XOR unchanged. The result is 0xADEF; -10 enters as its two's complement word 0xFFF6.
    const uint16_t sum = 0xCDD7 ^ 0x9AC6 ^ 0xFFF6 ^ 0x0014 ^ 0x012C ^ 0x0190 ^ 0x05A0;
    // Low byte first, like the fields before it: 0xEF goes to offset 20 and 0xAD to 21.
    expected[20] = static_cast<uint8_t>(sum);
    expected[21] = static_cast<uint8_t>(sum >> 8);
    EXPECT_EQ(bytes, expected);

    const PlaceableHeader decoded = DecodePlaceableHeader(bytes.data());
    EXPECT_EQ(decoded.key, PLACEABLE_KEY);
    EXPECT_EQ(decoded.left, -10);
    EXPECT_EQ(decoded.top, 20);
    EXPECT_EQ(decoded.right, 300);
    EXPECT_EQ(decoded.bottom, 400);
    EXPECT_EQ(decoded.unitsPerInch, 1440);
    EXPECT_EQ(decoded.checksum, sum);
}

// Both 32-bit sizes have a non-zero upper half, so a codec that kept only 16 bits would fail here.
TEST(MetafileHeader, RoundTripsWithThirtyTwoBitSizesInPlace) {
    MetafileHeader header;
    header.type = 1;
    header.headerSize = METAFILE_HEADER_WORDS;
    header.version = 0x0300;
    header.fileSizeWords = 0x00012345;
    header.objectCount = 7;
    header.largestRecordWords = 0x00010002;
    std::array<uint8_t, METAFILE_HEADER_SIZE> bytes{};
    EncodeMetafileHeader(header, bytes.data());

    // The file size starts at byte 6, which is no multiple of four, so copying a naturally aligned
    // struct would insert padding and shift what follows. 0x00012345 is stored as 45 23 01 00.
    const std::array<uint8_t, METAFILE_HEADER_SIZE> expected = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x45, 0x23, 0x01,
                                                                0x00, 0x07, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
    const MetafileHeader decoded = DecodeMetafileHeader(bytes.data());
    EXPECT_EQ(decoded.fileSizeWords, header.fileSizeWords);
    EXPECT_EQ(decoded.largestRecordWords, header.largestRecordWords);
    EXPECT_EQ(decoded.objectCount, 7);
    EXPECT_EQ(decoded.headerSize, METAFILE_HEADER_WORDS);
}

}  // namespace
}  // namespace kvr
