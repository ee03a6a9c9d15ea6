/*
 * Makes the inputs that reader tests feed in: filter options, packed bitmaps, whole metafiles and
 * text placement cases. Bitmaps are built as bytes and regrouped into words, because metafile
 * records carry word parameters; the records are then joined into a finished file.
 */
#include "kvr/testing/reader_inputs.h"

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/wmf_builder.h"

namespace kvr::testing {

FilterOptions OptionsWithAuxPath(const std::string& folder) {
    FilterOptions options{};
    std::string text = folder + "/";
    // copy() writes no terminator and cuts a long path; the last byte is left out so that the zero
    // from the initialisation ends the text.
    text.copy(options.auxPath, sizeof options.auxPath - 1);
    return options;
}

std::vector<uint16_t> Words(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> words((bytes.size() + 1) / 2);
    // The first byte of a pair is the low one: bytes 1, 2, 3 give 0x0201, 0x0003. An odd last byte
    // gets a zero high half.
    for (size_t i = 0; i < bytes.size(); ++i) words[i / 2] |= static_cast<uint16_t>(bytes[i] << (8 * (i % 2)));
    return words;
}

std::vector<uint8_t> PackedDib(int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize, uint8_t fill) {
    uint32_t colors = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    // Rounds a row up to bytes and then to a multiple of 4: 10 pixels of 1 bit take 2 bytes, so
    // the stride is 4.
    uint32_t stride = ((static_cast<uint32_t>(width) * bitCount + 7) / 8 + 3) & ~3u;
    LittleEndianBuilder dib;
    dib.U32(40).S32(width).S32(height).U16(1).U16(bitCount).U32(0).U32(imageSize).S32(0).S32(0).U32(0).U32(0);
    // The palette is a grey ramp, entry i being (i, i, i). Depths other than 1, 4 and 8 get none.
    for (uint32_t i = 0; i < colors; ++i) dib.U8(i).U8(i).U8(i).U8(0);
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * static_cast<uint32_t>(height), fill);
    dib.Bytes(rows);
    return dib.Take();
}

std::vector<uint16_t> WithDib(std::vector<uint16_t> head, const std::vector<uint8_t>& dib) {
    auto words = Words(dib);
    head.insert(head.end(), words.begin(), words.end());
    return head;
}

std::vector<uint8_t> Metafile(const std::vector<TestRecord>& records) {
    WmfBuilder builder;
    for (const TestRecord& record : records) builder.Record(record.function, record.words);
    return builder.Finish();
}

std::vector<uint8_t> InWindow(const std::vector<TestRecord>& records) {
    // The window records come first so that the records under test are drawn in a 1000 by 1000
    // window with its origin at 0, 0.
    std::vector<TestRecord> all = {{META_SET_WINDOW_ORG, {0, 0}}, {META_SET_WINDOW_EXT, {1000, 1000}}};
    all.insert(all.end(), records.begin(), records.end());
    return Metafile(all);
}

std::vector<std::string> KvrFiles(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& name : dir.Entries()) {
        if (name.rfind("KVR", 0) == 0) names.push_back(name);
    }
    return names;
}

std::vector<TestRecord> PlacedTextCase::Records() const {
    const auto turn = static_cast<uint16_t>(escapement);
    // 0xFFF6 is -10, a character height of 10. Escapement and orientation get the same angle, in
    // tenths of a degree.
    return {{0x02FB /* CreateFontIndirect */, std::vector<uint16_t>{0xFFF6, 0, turn, turn, 400, 0, 0, 0, 0}},
            {0x012D /* SelectObject */, {0}},
            {0x012E /* SetTextAlign */, {align}},
            {0x0A32 /* ExtTextOut */, {50, 100, 2, 0, 'a' | 'b' << 8, 10, 20}}};
}

const std::vector<PlacedTextCase>& PlacedTextCases() {
    // The last four numbers are where the two characters start. Right-aligned text begins at 100 -
    // 30 = 70 and its second character at 70 + 10 = 80; centred text begins at 100 - 15 = 85.
    static const std::vector<PlacedTextCase> cases{
        {"left", 0, 0, 100, 50, 110, 50},
        {"right: the string ends at its point", 0, 2, 70, 50, 80, 50},
        {"centred", 0, 6, 85, 50, 95, 50},
        // y grows downward: a string turned upward runs to smaller y.
        {"turned by 90 degrees", 900, 0, 100, 50, 100, 40},
        {"turned by 180 degrees", 1800, 0, 100, 50, 90, 50},
    };
    return cases;
}

}  // namespace kvr::testing
