// A Windows metafile record lister for assertions on what the filters write.
//
// ListWmf walks a metafile held in memory: the optional 22-byte placeable
// header, the 18-byte metafile header and the records up to and including the
// EOF record. Structural faults do not throw; they are collected as readable
// problems, so a test can assert that a file has none and print the listing
// when it does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/record_functions.h"

namespace kvr::testing {

// The headers as the metafile library decodes them.
using WmfPlaceableHeader = kvr::PlaceableHeader;
using WmfHeader = kvr::MetafileHeader;

struct WmfRecord {
    size_t offset = 0;  // of the record's first byte in the listed bytes
    uint32_t sizeWords = 0;
    uint16_t function = 0;
    std::vector<uint16_t> params;

    // Parameter words by index; an index past the record throws
    // std::out_of_range, which fails the test with a message.
    uint16_t U16(size_t index) const { return params.at(index); }
    int16_t S16(size_t index) const { return static_cast<int16_t>(params.at(index)); }
    // Two words, low word first (a COLORREF, a 32-bit count).
    uint32_t U32(size_t index) const;
    // The parameter words from byteOffset on as bytes (texts, bitmap data).
    std::vector<uint8_t> Bytes(size_t byteOffset, size_t count) const;
    std::string Name() const;
};

struct WmfListing {
    std::optional<WmfPlaceableHeader> placeable;
    WmfHeader header;
    std::vector<WmfRecord> records;  // the EOF record last, when the file has one
    std::vector<std::string> problems;

    bool HasEof() const { return !records.empty() && records.back().function == META_EOF; }
    std::vector<const WmfRecord*> RecordsWith(uint16_t function) const;
    std::vector<const WmfRecord*> RecordsWith(std::string_view functionName) const;
    // The functions of the records in file order.
    std::vector<uint16_t> Functions() const;
    // One line for each header and record, then the problems: for failure messages.
    std::string Dump() const;
};

WmfListing ListWmf(const std::vector<uint8_t>& bytes);

// A metafile a writer test wrote: the writer's status, the file and its listing.
struct WrittenWmf {
    uint16_t status = 0;
    std::string path;
    std::vector<uint8_t> bytes;
    WmfListing listing;

    // The records between the writers' prolog (which ends with SetROP2 13)
    // and EOF.
    std::vector<WmfRecord> Drawing() const;
    // The functions of Drawing().
    std::vector<uint16_t> DrawingFunctions() const;
};

// The checksum a placeable header at the start of bytes should carry: the XOR
// of its first ten 16-bit words.
uint16_t PlaceableChecksum(const std::vector<uint8_t>& bytes);

// Names of the records a converter writes ("Rectangle" for 0x041B); nullptr
// for a function outside the table.
const char* WmfFunctionName(uint16_t function);
// The function of a name in that table; an unknown name throws
// std::invalid_argument, so a misspelt name in a test cannot pass silently.
uint16_t WmfFunctionNumber(std::string_view name);

}  // namespace kvr::testing
