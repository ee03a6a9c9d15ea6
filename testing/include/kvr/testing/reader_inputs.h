// Inputs for the tests of the metafile readers: metafiles of a few records,
// packed DIBs and bitmap records, options with a folder for temporary
// bitmap files, and the temporary bitmap files left in such a folder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::testing {

// Options with the aux path set to a folder.
FilterOptions OptionsWithAuxPath(const std::string& folder);

// Bytes as the parameter words of a record (a last odd byte padded with 0).
std::vector<uint16_t> Words(const std::vector<uint8_t>& bytes);

// A packed DIB with a 40-byte header, a grey palette of ColorCount(bits)
// entries and rows of the given byte.
std::vector<uint8_t> PackedDib(int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize = 0,
                               uint8_t fill = 0x5A);

// A record's head words followed by a DIB as words.
std::vector<uint16_t> WithDib(std::vector<uint16_t> head, const std::vector<uint8_t>& dib);

// A metafile of the given records after the header, each {function, words};
// words written as numbers may be negative (-32768 to 65535).
struct TestRecord {
    TestRecord(uint16_t f, std::vector<uint16_t> w) : function(f), words(std::move(w)) {}
    TestRecord(uint16_t f, std::initializer_list<int> w) : function(f) {
        for (int word : w) words.push_back(static_cast<uint16_t>(word));
    }
    uint16_t function;
    std::vector<uint16_t> words;
};
std::vector<uint8_t> Metafile(const std::vector<TestRecord>& records);
// A metafile of the records between a window of origin 0, 0 and extent
// 1000, 1000 and the end.
std::vector<uint8_t> InWindow(const std::vector<TestRecord>& records);

// ExtTextOut's characters placed by its widths, as both readers place them:
// "ab" with widths 10 and 20 at (100, 50), in a font 10 high turned by the
// escapement, under a SetTextAlign word; where each character stands.
struct PlacedTextCase {
    const char* what;
    int escapement;
    uint16_t align;
    int16_t ax, ay, bx, by;
    // The records: the font (object 0) selected, the alignment, the string.
    std::vector<TestRecord> Records() const;
};
const std::vector<PlacedTextCase>& PlacedTextCases();

// The names of the temporary bitmap files ("KVR...") in a folder.
std::vector<std::string> KvrFiles(const ScratchDir& dir);

}  // namespace kvr::testing
