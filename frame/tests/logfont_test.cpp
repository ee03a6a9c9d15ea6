// The LOGFONT codec: the byte layout written, and decoding the records that
// metafiles hold, whose face fields are often shorter than 32 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvr/frame/logfont.h"

using namespace kvr;

namespace {

// The 18 fixed bytes of a font (height -12, width 8, escapement and
// orientation 900, weight 700, italic, character set 0xFF, precisions 3 and
// 2, quality 1, pitch and family 0x34), then the face bytes given.
std::vector<uint8_t> Record(const std::string& faceBytes) {
    // Words stand low byte first: 0xF4 0xFF is -12, 0x84 0x03 is 900 and 0xBC 0x02 is 700. The two
    // zeros after the italic flag are underline and strikeout, in the usual LOGFONT order.
    std::vector<uint8_t> bytes{0xF4, 0xFF, 8, 0, 0x84, 0x03, 0x84, 0x03, 0xBC, 0x02, 1, 0, 0, 0xFF, 3, 2, 1, 0x34};
    bytes.insert(bytes.end(), faceBytes.begin(), faceBytes.end());
    return bytes;
}

}  // namespace

TEST(LogFontCodec, WritesTheFiftyBytesLowByteFirst) {
    // Underline and strikeout are not set below, so the zeros expected for them come from the
    // defaults of LogFont.
    LogFont font;
    font.height = -12;
    font.width = 8;
    font.escapement = font.orientation = 900;
    font.weight = 700;
    font.italic = 1;
    font.charSet = 0xFF;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x34;
    font.SetFaceName("Arial");
    uint8_t bytes[LOGFONT_SIZE];
    // The fill would show through in any of the 50 bytes the encoder left out, such as the 27
    // zeros after the name.
    std::memset(bytes, 0xEE, sizeof bytes);
    EncodeLogFont(font, bytes);
    std::vector<uint8_t> expected = Record(std::string("Arial") + std::string(27, '\0'));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + LOGFONT_SIZE), expected);
}

TEST(LogFontCodec, ReadsTheFaceAsFarAsTheRecordHoldsIt) {
    struct Case {
        const char* what;
        std::string faceBytes;
        size_t used;
        std::string face;
    };
    // The bytes used are the 18 fixed ones plus as much of the 32-byte face field as the record
    // holds, wherever the terminator stands: 11 face bytes give 29, and 40 give 50. The name
    // itself ends at the first zero and has at most 31 characters.
    const Case cases[] = {
        {"a whole face field", std::string("Arial") + std::string(27, '\0'), 50, "Arial"},
        {"a face and its terminator only", std::string("Arial\0", 6), 24, "Arial"},
        {"a face cut by the end of the record", "Courier", 25, "Courier"},
        {"no face at all", "", 18, ""},
        {"a full field without a terminator", std::string(32, 'F'), 50, std::string(31, 'F')},
        {"bytes beyond the record", std::string(40, 'G'), 50, std::string(31, 'G')},
        {"bytes after the terminator", std::string("Symbol\0junk", 11), 29, "Symbol"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Record(c.faceBytes);
        LogFont font;
        // The field starts out full of 'x', so a byte the decoder fails to clear is noticed.
        std::memset(font.faceName, 'x', sizeof font.faceName);
        EXPECT_EQ(DecodeLogFont(font, bytes.data(), bytes.size()), c.used) << c.what;
        EXPECT_EQ(font.height, -12) << c.what;
        EXPECT_EQ(font.width, 8) << c.what;
        EXPECT_EQ(font.escapement, 900) << c.what;
        EXPECT_EQ(font.orientation, 900) << c.what;
        EXPECT_EQ(font.weight, 700) << c.what;
        EXPECT_EQ(font.italic, 1) << c.what;
        EXPECT_EQ(font.charSet, 0xFF) << c.what;
        EXPECT_EQ(font.outPrecision, 3) << c.what;
        EXPECT_EQ(font.clipPrecision, 2) << c.what;
        EXPECT_EQ(font.quality, 1) << c.what;
        EXPECT_EQ(font.pitchAndFamily, 0x34) << c.what;
        // The length is bounded by the field, so the check does not run past it if the terminator
        // is missing.
        EXPECT_EQ(std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName)), c.face) << c.what;
        // The rest of the field is zero, so an encoded font carries no stale bytes.
        for (size_t i = c.face.size(); i < sizeof font.faceName; ++i) EXPECT_EQ(font.faceName[i], 0) << c.what;
    }
}

TEST(LogFontCodec, RefusesARecordShorterThanItsFixedFields) {
    std::vector<uint8_t> bytes = Record("");
    LogFont font;
    font.weight = 400;
    font.SetFaceName("Arial");
    // One byte short of the fixed part is refused with 0 bytes used.
    EXPECT_EQ(DecodeLogFont(font, bytes.data(), LOGFONT_FIXED_SIZE - 1), 0u);
    EXPECT_EQ(DecodeLogFont(font, nullptr, 0), 0u);
    // A refused record must leave the font as it was, not half filled.
    EXPECT_EQ(font.weight, 400);
    EXPECT_STREQ(font.faceName, "Arial");
}

// This holds because the face is padded with zeros. Bytes after a terminator, or a field of 32
// characters without one, would not come back, since decoding clears the rest and keeps 31
// characters.
TEST(LogFontCodec, ADecodedRecordEncodesToTheSameBytes) {
    std::vector<uint8_t> bytes = Record(std::string("Times New Roman") + std::string(17, '\0'));
    LogFont font;
    ASSERT_EQ(DecodeLogFont(font, bytes.data(), bytes.size()), LOGFONT_SIZE);
    uint8_t again[LOGFONT_SIZE];
    EncodeLogFont(font, again);
    EXPECT_EQ(std::vector<uint8_t>(again, again + LOGFONT_SIZE), bytes);
}
