// The metafile record lister and builder: listings of sound files, and each
// structural fault reported as a problem instead of a throw.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvr/testing/byte_builder.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

// Placeable header, a pen, a rectangle and a polyline with a negative coordinate.
std::vector<uint8_t> SampleMetafile() {
    // Comes to 124 bytes: 22 of placeable header, 18 of metafile header and 84 of records. The
    // fault cases below change bytes at fixed offsets, so a change to the headers or the first
    // record here must be carried over to them.
    return WmfBuilder()
        .Placeable(0, 0, 100, 50, 1440)
        .ObjectCount(1)
        .Record("SetWindowOrg", {0, 0})
        .Record("SetWindowExt", {50, 100})
        .Record("CreatePenIndirect", {0, 2, 0, 0x00FF, 0x0012})
        .Record("SelectObject", {0})
        .Record("Rectangle", {40, 90, 10, 10})
        .Record("Polyline", {3, -5, 0, 20, 30, 40, 0})
        .Finish();
}

// True if at least one problem contains the words. Other problems may stand beside it, since one
// spoiled byte can upset several checks.
bool HasProblemLike(const WmfListing& listing, const std::string& words) {
    for (const std::string& p : listing.problems)
        if (p.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(WmfLister, ListsHeadersAndRecordsOfASoundMetafile) {
    std::vector<uint8_t> bytes = SampleMetafile();
    WmfListing listing = ListWmf(bytes);
    // Stops here on a problem, because the checks below dereference the placeable header and index
    // into the records.
    ASSERT_TRUE(listing.problems.empty()) << listing.Dump();

    ASSERT_TRUE(listing.placeable.has_value());
    EXPECT_EQ(listing.placeable->key, PLACEABLE_KEY);
    EXPECT_EQ(listing.placeable->right, 100);
    EXPECT_EQ(listing.placeable->bottom, 50);
    EXPECT_EQ(listing.placeable->unitsPerInch, 1440);
    EXPECT_EQ(listing.placeable->checksum, PlaceableChecksum(bytes));

    EXPECT_EQ(listing.header.type, 1);
    EXPECT_EQ(listing.header.headerSize, 9);
    EXPECT_EQ(listing.header.version, 0x0300);
    // The size field counts 16-bit words and leaves the placeable header out: (124 - 22) / 2 = 51.
    EXPECT_EQ(listing.header.fileSizeWords, (bytes.size() - PLACEABLE_HEADER_SIZE) / 2);
    EXPECT_EQ(listing.header.objectCount, 1);
    // Three words of record head, the count, and three points of two words each.
    EXPECT_EQ(listing.header.largestRecordWords, 10u);  // the polyline

    std::vector<uint16_t> expected{0x020B, 0x020C, 0x02FA, 0x012D, 0x041B, 0x0325, META_EOF};
    EXPECT_EQ(listing.Functions(), expected);
    EXPECT_TRUE(listing.HasEof());
    EXPECT_EQ(listing.records.front().offset, PLACEABLE_HEADER_SIZE + METAFILE_HEADER_SIZE);

    const WmfRecord& pen = *listing.RecordsWith("CreatePenIndirect").at(0);
    // Parameters are numbered from 0 behind the record head, so 1 is the pen's width and 3 the low
    // word of its colour.
    EXPECT_EQ(pen.U16(1), 2);
    EXPECT_EQ(pen.U32(3), 0x001200FFu);  // COLORREF, low word first

    auto polylines = listing.RecordsWith(0x0325);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->Name(), "Polyline");
    EXPECT_EQ(polylines[0]->sizeWords, 10u);
    // Word 0 is the point count, so word 1 is the first x. The same bits read without a sign give
    // 65536 - 5 = 0xFFFB.
    EXPECT_EQ(polylines[0]->S16(1), -5);
    EXPECT_EQ(polylines[0]->U16(1), 0xFFFB);
    // The record has seven parameters, 0 to 6, so 7 is the first index out of range.
    EXPECT_THROW(polylines[0]->S16(7), std::out_of_range);
    EXPECT_TRUE(listing.RecordsWith("Ellipse").empty());

    std::string dump = listing.Dump();
    EXPECT_NE(dump.find("Rectangle (0x041B), 7 words: 40 90 10 10"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Polyline (0x0325), 10 words: 3 -5 0 20 30 40 0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("1440 units per inch"), std::string::npos) << dump;
}

TEST(WmfLister, BuilderWritesTheBytesOfAHandAssembledMetafile) {
    // Header without placeable header, one SetBkMode record, EOF: 9 + 4 + 3 words.
    LittleEndianBuilder expected;
    // Fields in order: type, header size, version, file size of 16 words, object count, largest
    // record of 4 words, and a closing zero.
    expected.U16(1).U16(9).U16(0x0300).U32(16).U16(0).U32(4).U16(0);
    expected.U32(4).U16(0x0102).U16(1);
    expected.U32(3).U16(0);

    std::vector<uint8_t> built = WmfBuilder().Record("SetBkMode", {1}).Finish();
    // Compares against bytes written without the builder, so an error shared by builder and lister
    // cannot hide.
    EXPECT_EQ(built, expected.bytes());

    WmfListing listing = ListWmf(expected.bytes());
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    EXPECT_FALSE(listing.placeable.has_value());
    ASSERT_EQ(listing.records.size(), 2u);
    EXPECT_EQ(listing.records[0].Name(), "SetBkMode");
    EXPECT_EQ(listing.records[0].U16(0), 1);
}

TEST(WmfLister, PlaceableChecksumIsTheXorOfTheFirstTenWords) {
    LittleEndianBuilder header;
    // The key goes in as two words, low word first. The zero fields leave the XOR unchanged, and
    // the last word is the checksum's own place, outside the ten words summed.
    header.U32(PLACEABLE_KEY).U16(0).S16(0).S16(0).S16(100).S16(50).U16(1440).U32(0).U16(0);
    // 0xCDD7 ^ 0x9AC6 ^ 0x0064 ^ 0x0032 ^ 0x05A0
    EXPECT_EQ(PlaceableChecksum(header.bytes()), 0x52E7);
    // Ten words need 20 bytes; 19 is the longest input that is too short.
    EXPECT_THROW(PlaceableChecksum(std::vector<uint8_t>(19)), std::invalid_argument);
}

TEST(WmfLister, FunctionNamesAndNumbersRoundTrip) {
    EXPECT_STREQ(WmfFunctionName(0x041B), "Rectangle");
    EXPECT_STREQ(WmfFunctionName(0x0F43), "StretchDIBits");
    EXPECT_STREQ(WmfFunctionName(0x0000), "EOF");
    // An unknown number gives a null pointer, so test the result before making a string of it.
    EXPECT_EQ(WmfFunctionName(0x7777), nullptr);
    for (uint16_t f : {0x020B, 0x0538, 0x0A32, 0x0B41, 0x0142, 0x020F})
        EXPECT_EQ(WmfFunctionNumber(WmfFunctionName(f)), f);
    // A misspelt name throws instead of yielding some number that would end up in a file.
    EXPECT_THROW(WmfFunctionNumber("Rectangel"), std::invalid_argument);

    // Record also takes a bare number, which makes it possible to build a record that has no name.
    // Without parameters it is just its head of 3 words.
    WmfListing listing = ListWmf(WmfBuilder().Record(0x7777, {}).Finish());
    EXPECT_EQ(listing.records.at(0).Name(), "0x7777");
    EXPECT_NE(listing.Dump().find("? (0x7777), 3 words:"), std::string::npos) << listing.Dump();
}

// One way to damage SampleMetafile() and the words by which its report is recognised.
struct FaultCase {
    const char* what;
    // Changes the bytes in place and may also shorten or lengthen them.
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* problem;  // words the problem list must contain
};

// Prints the description of the case in failures, in place of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class WmfListerFault : public ::testing::TestWithParam<FaultCase> {};

// Offsets into SampleMetafile(): placeable header 0..21, metafile header 22..39,
// first record (SetWindowOrg, 5 words) at 40.
TEST_P(WmfListerFault, IsReportedAsAProblem) {
    const FaultCase& c = GetParam();
    std::vector<uint8_t> bytes = SampleMetafile();
    c.spoil(bytes);
    // Declared outside the macro, whose statement has a scope of its own, so that the listing can
    // be searched afterwards.
    WmfListing listing;
    ASSERT_NO_THROW(listing = ListWmf(bytes));
    EXPECT_TRUE(HasProblemLike(listing, c.problem)) << c.what << "\n" << listing.Dump();
}

// Multi-byte fields are little-endian, and most cases touch only the low byte. In the metafile
// header, offset 28 is the file size, 34 the largest record (really 10 words) and 24 the header
// size. A first record of 200 words would need 400 bytes, more than the 124 there are. The size of
// 0xFFFFFFFF words guards the bounds check against wrapping when words become bytes. Cutting 6
// bytes removes the whole EOF record, cutting 2 leaves 4 of its 6. Flipping a bit of byte 20 makes
// the checksum wrong whatever its value was.
INSTANTIATE_TEST_SUITE_P(
    Faults, WmfListerFault,
    ::testing::Values(
        FaultCase{"record size below 3", [](auto& b) { b[40] = 2; }, "below 3"},
        FaultCase{"record size 0", [](auto& b) { b[40] = 0; }, "below 3"},
        FaultCase{"record running past the end", [](auto& b) { b[40] = 200; }, "past the end"},
        FaultCase{"record size near 2^32 words", [](auto& b) { b[40] = b[41] = b[42] = b[43] = 0xFF; }, "past the end"},
        FaultCase{"EOF record missing", [](auto& b) { b.resize(b.size() - 6); }, "no EOF record"},
        FaultCase{"file cut inside a record head", [](auto& b) { b.resize(b.size() - 2); }, "a record needs 6"},
        FaultCase{"bytes after EOF", [](auto& b) { b.resize(b.size() + 2); }, "after the EOF record"},
        FaultCase{"header file size off by one", [](auto& b) { b[28] += 1; }, "header file size"},
        FaultCase{"largest record field wrong", [](auto& b) { b[34] = 9; }, "largest record"},
        FaultCase{"placeable checksum wrong", [](auto& b) { b[20] ^= 1; }, "checksum"},
        FaultCase{"header size field not 9", [](auto& b) { b[24] = 10; }, "header size"},
        FaultCase{"header type not 1 or 2", [](auto& b) { b[22] = 3; }, "header type"},
        FaultCase{"metafile header cut short", [](auto& b) { b.resize(30); }, "metafile header cut short"},
        FaultCase{"placeable header cut short", [](auto& b) { b.resize(12); }, "placeable header cut short"}),
    NamedCases(&FaultCase::what));

TEST(WmfLister, EmptyInputIsAProblemNotACrash) {
    // With no bytes there is no key to announce a placeable header, so the report is about the
    // metafile header.
    WmfListing listing = ListWmf({});
    EXPECT_TRUE(HasProblemLike(listing, "metafile header cut short")) << listing.Dump();
    EXPECT_TRUE(listing.records.empty());
}
