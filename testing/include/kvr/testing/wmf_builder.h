// Assembles Windows metafiles for tests from readable calls: an optional
// placeable header, records by function and parameter words, and an EOF
// record with the header's file size, largest record and checksum filled in.
// Faulty files are made by patching the result or with a plain byte builder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "kvr/testing/byte_builder.h"

namespace kvr::testing {

class WmfBuilder {
public:
    WmfBuilder& Placeable(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t unitsPerInch);
    WmfBuilder& ObjectCount(uint16_t count);
    // Parameter words in file order; values from -32768 to 65535.
    WmfBuilder& Record(uint16_t function, std::initializer_list<int> words);
    WmfBuilder& Record(std::string_view functionName, std::initializer_list<int> words);
    WmfBuilder& Record(uint16_t function, const std::vector<uint16_t>& words);

    // The whole metafile, EOF record included.
    std::vector<uint8_t> Finish() const;

private:
    struct Box {
        int16_t left, top, right, bottom;
        uint16_t unitsPerInch;
    };
    std::optional<Box> placeable_;
    uint16_t objectCount_ = 0;
    uint32_t largestRecordWords_ = 3;  // the EOF record
    LittleEndianBuilder records_;
};

}  // namespace kvr::testing
