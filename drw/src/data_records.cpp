/*
 * Turns record bodies into structs and back at fixed byte offsets. Decoding goes through Head,
 * which copies a body into a zero-filled array of the wanted size, so the decoders can read their
 * fixed offsets even when the body is short or empty.
 */
#include "kvr/drw/data_records.h"

#include <algorithm>

#include "kvr/frame/byte_order.h"

namespace kvr::drw {

namespace {

// The first size bytes of body, zero-filled past its end.
template <size_t Size>
std::array<uint8_t, Size> Head(std::span<const uint8_t> body) {
    std::array<uint8_t, Size> bytes{};
    std::copy_n(body.begin(), std::min(body.size(), Size), bytes.begin());
    return bytes;
}

int16_t S16At(const uint8_t* bytes) { return static_cast<int16_t>(GetU16(bytes)); }

}  // namespace

FontRecord DecodeFontRecord(std::span<const uint8_t> body) {
    const auto b = Head<kFontRecordSize>(body);
    FontRecord record;
    record.id = b[0];
    DecodeLogFont(record.font, &b[1], LOGFONT_SIZE);
    return record;
}

std::array<uint8_t, kFontRecordSize> EncodeFontRecord(const FontRecord& record) {
    std::array<uint8_t, kFontRecordSize> b{};
    b[0] = record.id;
    EncodeLogFont(record.font, &b[1]);
    return b;
}

int16_t ParagraphEntry::xOffset() const { return S16At(&bytes[15]); }
int16_t ParagraphEntry::yOffset() const { return S16At(&bytes[17]); }
uint16_t TextHeader::width() const { return GetU16(&bytes[8]); }
uint16_t TextHeader::height() const { return GetU16(&bytes[10]); }
uint16_t TextHeader::paragraphCount() const { return GetU16(&bytes[12]); }

TextHeader DecodeTextHeader(std::span<const uint8_t> body) {
    TextHeader header;
    header.bytes = Head<kTextHeaderSize>(body);
    // Stops at the count or at the body's end, whichever comes first, so paragraphs may hold fewer
    // entries than paragraphCount() says. With a count of 3 and a 50-byte body, entries start at
    // 14 and 45; the second has 5 stored bytes, and the third, at 76, is not made.
    for (uint16_t i = 0; i < header.paragraphCount(); ++i) {
        const size_t at = kTextHeaderSize + size_t{kParagraphEntrySize} * i;
        if (at >= body.size()) break;
        header.paragraphs.emplace_back().bytes = Head<kParagraphEntrySize>(body.subspan(at));
    }
    return header;
}

std::vector<uint8_t> EncodeTextHeader(const TextHeader& header) {
    std::vector<uint8_t> bytes(header.bytes.begin(), header.bytes.end());
    // Only the output gets the new count; header.bytes keeps its own. The paragraphs' texts are
    // not written here.
    PutU16(&bytes[12], static_cast<uint16_t>(header.paragraphs.size()));
    for (const ParagraphEntry& entry : header.paragraphs)
        bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
    return bytes;
}

BandHeader DecodeBandHeader(std::span<const uint8_t> body) {
    const auto b = Head<kBandHeaderSize>(body);
    // The values fill BandHeader in declaration order, so reordering its fields would mix them up.
    return {GetU16(&b[0]), GetU16(&b[2]), GetU16(&b[4]), GetU16(&b[6])};
}

std::array<uint8_t, kBandHeaderSize> EncodeBandHeader(const BandHeader& header) {
    std::array<uint8_t, kBandHeaderSize> b{};
    PutU16(&b[0], header.reserved);
    PutU16(&b[2], header.firstRow);
    PutU16(&b[4], header.rowBytes);
    PutU16(&b[6], header.rowCount);
    return b;
}

}  // namespace kvr::drw
