// The fixed layouts of the data records that follow a Symbol: the Font
// record, the text header with its paragraph entries, and the head of a
// Band record. Each is read and written field by field.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kvr/frame/logfont.h"

namespace kvr::drw {

// The Font record (type 21), 51 bytes: a font id, then the font as a
// LOGFONT record (face name field of 32 bytes).
constexpr uint16_t kFontRecordSize = 1 + LOGFONT_SIZE;

struct FontRecord {
    uint8_t id = 0;  // what Label symbols and text headers name
    LogFont font;
};

// A record from a decoded body: bytes past 51 are left, missing ones read as
// zero; the face name ends at its first zero or at 31 characters.
FontRecord DecodeFontRecord(std::span<const uint8_t> body);
std::array<uint8_t, kFontRecordSize> EncodeFontRecord(const FontRecord& font);

// The text header (type 31): 14 bytes, then one 31-byte entry per paragraph.
constexpr uint16_t kTextHeaderSize = 14;
constexpr uint16_t kParagraphEntrySize = 31;

struct ParagraphEntry {
    // The entry as stored; the named fields below are read from it. The
    // word at 23 is zero in a file.
    std::array<uint8_t, kParagraphEntrySize> bytes{};
    uint8_t alignment() const { return bytes[6]; }
    int16_t xOffset() const;
    int16_t yOffset() const;
    // The paragraph's text, from the TextPara record that came for it.
    std::string text;
};

struct TextHeader {
    std::array<uint8_t, kTextHeaderSize> bytes{};  // the header as stored
    uint8_t alignment() const { return bytes[1]; }
    uint8_t fontId() const { return bytes[6]; }
    uint8_t style() const { return bytes[7]; }
    uint16_t width() const;
    uint16_t height() const;
    // The paragraph count at offset 12.
    uint16_t paragraphCount() const;
    // The entries the body held, then one for each TextPara record read
    // past them: a count the body does not back costs nothing until
    // records come for it. Entries missing here read as zero.
    std::vector<ParagraphEntry> paragraphs;
    // TextPara records read so far.
    size_t paragraphsRead = 0;
};

// A header from a decoded body, with the entries of its count that the body
// holds (the last one zero-filled where the body ends inside it).
TextHeader DecodeTextHeader(std::span<const uint8_t> body);
// The header with its count set to the entries it holds, then the entries.
std::vector<uint8_t> EncodeTextHeader(const TextHeader& header);

// The head of a Band record (type 32), 8 bytes; the rows follow.
constexpr uint16_t kBandHeaderSize = 8;

struct BandHeader {
    uint16_t reserved = 0;
    uint16_t firstRow = 0;  // counted from the top
    uint16_t rowBytes = 0;
    uint16_t rowCount = 0;
    bool operator==(const BandHeader&) const = default;
};

// Missing bytes read as zero.
BandHeader DecodeBandHeader(std::span<const uint8_t> body);
std::array<uint8_t, kBandHeaderSize> EncodeBandHeader(const BandHeader& header);

}  // namespace kvr::drw
