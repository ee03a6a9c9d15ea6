/*
 * Turns what the metafile writer puts out into bytes and parsed records that tests can compare.
 * WriteModel runs a whole conversion to a named file, while the capture functions open the global
 * output themselves, run a callback and read the file back once it is closed. CaptureRecords adds
 * a header and an end record around those bytes so that the same lister can parse them.
 */
#include "writer_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/frame/filter_files.h"
#include "kvr/testing/byte_builder.h"

namespace kvr::drawtest {

using kvr::testing::ListWmf;
using kvr::testing::ReadFileBytes;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;

WrittenMetafile WriteModel(const ScratchDir& scratch, const std::string& name, DrawModel* model,
                           FilterOptions* options) {
    WrittenMetafile written;
    written.path = scratch.File(name + ".wmf");
    written.status = WriteMetafile(written.path.c_str(), model, options);
    written.bytes = ReadFileBytes(written.path);
    written.listing = ListWmf(written.bytes);
    return written;
}

std::vector<uint8_t> CaptureBytes(const std::function<void()>& body) {
    ScratchDir scratch;
    const std::string path = scratch.File("records.bin");
    if (OpenFilterOutput(path.c_str()) != STATUS_OK) throw std::runtime_error("cannot open " + path);
    body();
    CloseFilterFiles();
    return ReadFileBytes(path);
}

std::vector<WmfRecord> CaptureRecords(const std::function<void()>& body) {
    std::vector<uint8_t> records = CaptureBytes(body);
    // Wrap the records in a metafile header and an EOF record for the lister.
    uint32_t largest = 3;
    // Record sizes count 16-bit words including the three header words, so a smaller size ends the
    // scan; a size of 0 would otherwise loop forever.
    for (size_t at = 0; at + 6 <= records.size();) {
        const uint32_t words = kvr::testing::ReadLE32(records, at);
        if (words < 3) break;
        largest = std::max(largest, words);
        at += 2 * size_t{words};
    }
    kvr::testing::LittleEndianBuilder file;
    // The size field is in words: 10 bytes of records give (18 + 10 + 6) / 2 = 17.
    file.U16(1).U16(9).U16(0x0300).U32(static_cast<uint32_t>((18 + records.size() + 6) / 2)).U16(0).U32(largest);
    file.U16(0).Bytes(records).U32(3).U16(0);
    kvr::testing::WmfListing listing = ListWmf(file.bytes());
    if (!listing.problems.empty()) {
        std::string problems;
        for (const std::string& problem : listing.problems) problems += problem + "\n";
        throw std::runtime_error("records do not list:\n" + problems);
    }
    listing.records.pop_back();  // the EOF record added here
    return listing.records;
}

FilterOptions NoOptions() {
    FilterOptions options{};
    return options;
}

std::vector<std::pair<int16_t, int16_t>> RecordPoints(const WmfRecord& record, size_t first, size_t count) {
    std::vector<std::pair<int16_t, int16_t>> points;
    // Each point takes two parameters, x first, so point i starts at first + 2 * i.
    for (size_t i = 0; i < count; ++i) points.emplace_back(record.S16(first + 2 * i), record.S16(first + 2 * i + 1));
    return points;
}

}  // namespace kvr::drawtest
