/*
 * Assembles a metafile in memory from chained calls. Records are encoded as they are added, while
 * the header values wait until Finish, which knows the total size and the largest record. Finish
 * puts the optional placeable header first, then the metafile header, the records and a closing
 * EOF record, so callers don't add EOF themselves.
 */
#include "kvr/testing/wmf_builder.h"

#include <algorithm>

#include "kvr/testing/wmf_lister.h"

namespace kvr::testing {

WmfBuilder& WmfBuilder::Placeable(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t unitsPerInch) {
    placeable_ = Box{left, top, right, bottom, unitsPerInch};
    return *this;
}

WmfBuilder& WmfBuilder::ObjectCount(uint16_t count) {
    objectCount_ = count;
    return *this;
}

WmfBuilder& WmfBuilder::Record(uint16_t function, std::initializer_list<int> words) {
    std::vector<uint16_t> converted;
    converted.reserve(words.size());
    // The cast lets callers write negative coordinates: -40 is stored as 0xFFD8.
    for (int w : words) converted.push_back(static_cast<uint16_t>(w));
    return Record(function, converted);
}

WmfBuilder& WmfBuilder::Record(std::string_view functionName, std::initializer_list<int> words) {
    return Record(WmfFunctionNumber(functionName), words);
}

WmfBuilder& WmfBuilder::Record(uint16_t function, const std::vector<uint16_t>& words) {
    // A record's size counts its own three leading words, two for the size and one for the
    // function.
    auto sizeWords = static_cast<uint32_t>(3 + words.size());
    records_.U32(sizeWords).U16(function);
    for (uint16_t w : words) records_.U16(w);
    largestRecordWords_ = std::max(largestRecordWords_, sizeWords);
    return *this;
}

std::vector<uint8_t> WmfBuilder::Finish() const {
    LittleEndianBuilder out;
    if (placeable_) {
        out.U32(PLACEABLE_KEY).U16(0);
        out.S16(placeable_->left).S16(placeable_->top).S16(placeable_->right).S16(placeable_->bottom);
        out.U16(placeable_->unitsPerInch).U32(0).U16(0);
        // The checksum is computed over the 20 bytes before it, so it is patched in once they are
        // written.
        out.PatchU16(20, PlaceableChecksum(out.bytes()));
    }
    // The size is in words and leaves out the placeable header; the 3 is the EOF record. One
    // record with four parameters takes 14 bytes: (18 + 14) / 2 + 3 = 19.
    auto fileSizeWords = static_cast<uint32_t>((METAFILE_HEADER_SIZE + records_.size()) / 2 + 3);
    out.U16(1).U16(METAFILE_HEADER_SIZE / 2).U16(0x0300).U32(fileSizeWords).U16(objectCount_);
    out.U32(largestRecordWords_).U16(0);
    out.Append(records_);
    out.U32(3).U16(META_EOF);
    return out.Take();
}

}  // namespace kvr::testing
