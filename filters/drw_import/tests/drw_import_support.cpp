/*
 * Builds drawings, runs them through the import filter in a scratch folder and reads back the
 * metafile for the tests to check. Drawing supplies the input bytes, ConvertDrw writes, converts
 * and lists them, and ExpectSound judges the result before a test looks at single records. The
 * listing stays empty when the filter leaves no output, so the record accessors then return
 * nothing.
 */
#include "drw_import_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"

namespace kvr::drwtest {

using kvr::testing::WmfRecord;

std::vector<WmfRecord> Converted::Drawing() const {
    const std::vector<WmfRecord>& r = listing.records;
    size_t first = 0;
    while (first < r.size() && !(r[first].function == META_SET_ROP2 && r[first].U16(0) == 13)) ++first;
    constexpr size_t kTrailer = 8;
    // With 12 records and the marker at index 2, nine follow it and the last eight are the
    // trailer, which leaves one. The index test comes first because the unsigned subtraction would
    // wrap without it.
    if (first >= r.size() || r.size() - first - 1 < kTrailer) return {};
    return {r.begin() + static_cast<std::ptrdiff_t>(first + 1), r.end() - kTrailer};
}

std::vector<std::string> Converted::DrawingNames() const {
    std::vector<std::string> names;
    for (const WmfRecord& r : Drawing()) names.push_back(r.Name());
    return names;
}

Converted ConvertDrw(const kvr::testing::ScratchDir& scratch, const std::string& name,
                     const std::vector<uint8_t>& drw, FilterOptions* options) {
    const std::string input = scratch.File(name + ".drw");
    kvr::testing::WriteFileBytes(input, drw);
    Converted c;
    c.output = scratch.File(name + ".wmf");
    kvr::testing::FilterLibrary filter("KVRIDRW");
    c.status = filter.Convert(input, c.output, options);
    c.outputExists = std::filesystem::exists(c.output);
    if (c.outputExists) {
        c.bytes = kvr::testing::ReadFileBytes(c.output);
        c.listing = kvr::testing::ListWmf(c.bytes);
    }
    return c;
}

std::vector<uint8_t> Drawing(const std::function<void(kvr::testing::DrwBuilder&)>& body) {
    kvr::testing::DrwBuilder builder;
    builder.Header();
    body(builder);
    builder.End();
    return builder.bytes();
}

FilterOptions PlainOptions() {
    FilterOptions options{};
    return options;
}

void ExpectSound(const Converted& c) {
    // ASSERT leaves just this function, so the calling test goes on after a failure.
    ASSERT_EQ(c.status, 0);
    ASSERT_TRUE(c.outputExists);
    EXPECT_TRUE(c.listing.problems.empty()) << c.listing.Dump();
    EXPECT_TRUE(c.listing.HasEof()) << c.listing.Dump();
}

}  // namespace kvr::drwtest
