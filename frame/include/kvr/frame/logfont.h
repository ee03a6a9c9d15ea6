// The Windows LOGFONT record: the font that a metafile's CreateFontIndirect
// record carries and that the host's font callback sees. The import writer
// encodes it and the metafile readers decode it, through this one codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvr {

constexpr size_t LOGFONT_FIXED_SIZE = 18;  // five words and eight bytes before the face
constexpr size_t LOGFONT_FACE_SIZE = 32;
constexpr size_t LOGFONT_SIZE = LOGFONT_FIXED_SIZE + LOGFONT_FACE_SIZE;  // 50, as written

struct LogFont {
    int16_t height = 0;
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    int16_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[LOGFONT_FACE_SIZE] = {};  // always zero-terminated

    // Stores a face, cut to 31 characters, zero-filled.
    void SetFaceName(std::string_view face);
};

// Writes the LOGFONT_SIZE bytes of the record: the words lowest byte first,
// the face field as it is held.
void EncodeLogFont(const LogFont& font, uint8_t* bytes);

// Reads a record from the available bytes: the fixed fields, then a face of
// at most 31 characters up to its terminator or the end of what is there, as
// writers often store only the face and its terminator. The bytes used (at
// most LOGFONT_SIZE), or 0, with the font unchanged, when fewer than
// LOGFONT_FIXED_SIZE are available.
size_t DecodeLogFont(LogFont& font, const uint8_t* bytes, size_t available);

}  // namespace kvr
