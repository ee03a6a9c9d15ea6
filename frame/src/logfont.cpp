// The LOGFONT record codec.
#include "kvr/frame/logfont.h"

#include <algorithm>
#include <cstring>

#include "kvr/frame/byte_order.h"

namespace kvr {

void LogFont::SetFaceName(std::string_view face) {
    std::memset(faceName, 0, sizeof faceName);
    std::memcpy(faceName, face.data(), std::min(face.size(), sizeof faceName - 1));
}

void EncodeLogFont(const LogFont& font, uint8_t* bytes) {
    PutU16(&bytes[0], static_cast<uint16_t>(font.height));
    PutU16(&bytes[2], static_cast<uint16_t>(font.width));
    PutU16(&bytes[4], static_cast<uint16_t>(font.escapement));
    PutU16(&bytes[6], static_cast<uint16_t>(font.orientation));
    PutU16(&bytes[8], static_cast<uint16_t>(font.weight));
    bytes[10] = font.italic;
    bytes[11] = font.underline;
    bytes[12] = font.strikeOut;
    bytes[13] = font.charSet;
    bytes[14] = font.outPrecision;
    bytes[15] = font.clipPrecision;
    bytes[16] = font.quality;
    bytes[17] = font.pitchAndFamily;
    std::memcpy(&bytes[LOGFONT_FIXED_SIZE], font.faceName, LOGFONT_FACE_SIZE);
}

size_t DecodeLogFont(LogFont& font, const uint8_t* bytes, size_t available) {
    if (available < LOGFONT_FIXED_SIZE) return 0;
    font.height = static_cast<int16_t>(GetU16(&bytes[0]));
    font.width = static_cast<int16_t>(GetU16(&bytes[2]));
    font.escapement = static_cast<int16_t>(GetU16(&bytes[4]));
    font.orientation = static_cast<int16_t>(GetU16(&bytes[6]));
    font.weight = static_cast<int16_t>(GetU16(&bytes[8]));
    font.italic = bytes[10];
    font.underline = bytes[11];
    font.strikeOut = bytes[12];
    font.charSet = bytes[13];
    font.outPrecision = bytes[14];
    font.clipPrecision = bytes[15];
    font.quality = bytes[16];
    font.pitchAndFamily = bytes[17];
    const size_t faceBytes = std::min(available - LOGFONT_FIXED_SIZE, LOGFONT_FACE_SIZE);
    const char* face = reinterpret_cast<const char*>(&bytes[LOGFONT_FIXED_SIZE]);
    font.SetFaceName(std::string_view(face, strnlen(face, faceBytes)));
    return LOGFONT_FIXED_SIZE + faceBytes;
}

}  // namespace kvr
