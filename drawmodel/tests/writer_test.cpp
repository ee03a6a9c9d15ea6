// the writer driver: mapping, headers, prolog, walk, trailer,
// patches, progress and the decided faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/platform/memory.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/draw_model_builder.h"
#include "scenes.h"
#include "writer_fixture.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::ReadLE16;
using kvr::testing::ReadLE32;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;

// The model lives only for this call; the result carries its own bytes and listing, so tests can
// go on using it. Several tests also read gWriter afterwards, which still holds the state of the
// last conversion.
WrittenMetafile WriteScene(const ScratchDir& scratch, const std::string& name, FilterOptions* options = nullptr) {
    std::unique_ptr<DrawModel> model = BuildScene(name);
    return WriteModel(scratch, name, model.get(), options);
}

// Reinterprets the little-endian word as two's complement: the stored word 0xA4DB (42203) reads as
// -23333.
int16_t S16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int16_t>(ReadLE16(bytes, offset));
}

// Counts nth from 0 among the records with this function code only, in listing order. The
// reference points into the listing, so written has to outlive it.
const WmfRecord& RecordAt(const WrittenMetafile& written, uint16_t function, size_t nth = 0) {
    auto found = written.listing.RecordsWith(function);
    if (found.size() <= nth) throw std::out_of_range("no such record");
    return *found[nth];
}

// ---- mapping ---------------------------------------------------------------------

TEST(CoordinateMapping, OrientationFollowsTheEdges) {
    // The arguments are left, top, right, bottom. 0 is x to the right with y growing downward, 1
    // has y growing upward, 2 has both axes reversed and 3 only x reversed. A page without width
    // has no direction and gives -1.
    EXPECT_EQ(PageOrientationOf(0, 0, 200, 100), 0);
    EXPECT_EQ(PageOrientationOf(0, 100, 200, 0), 1);
    EXPECT_EQ(PageOrientationOf(200, 100, 0, 0), 2);
    EXPECT_EQ(PageOrientationOf(200, 0, 0, 100), 3);
    EXPECT_EQ(PageOrientationOf(0, 0, 0, 100), -1);
    SetupCoordinateMapping(200, 0, 0, 100);
    EXPECT_EQ(gWriter.pageOrientation, 3);
    SetupCoordinateMapping(5, 0, 5, 100);  // degenerate: keeps the previous value
    EXPECT_EQ(gWriter.pageOrientation, 3);
    SetupCoordinateMapping(0, 100, 200, 0);
    EXPECT_EQ(gWriter.pageOrientation, 1);
    // Setup also resets the walk state: -1 stands for no open group and for no target orientation.
    EXPECT_EQ(gWriter.coordDivisor, 1);
    EXPECT_EQ(gWriter.groupDepth, -1);
    EXPECT_EQ(gWriter.targetOrientation, -1);
}

TEST(CoordinateMapping, TheDivisorBringsEveryEdgeIntoSixteenBits) {
    // Positive edges are divided by 32767 and negative ones by 32768, the two limits of a signed
    // 16-bit value. 40000 / 32767 + 1 is 2.22, cut to 2.
    EXPECT_EQ(CoordDivisorFor(0, 10000, 40000, 0), 2);  // trunc(40000 * 3.0518509447574615e-05 + 1)
    EXPECT_EQ(CoordDivisorFor(-70000, 1000, 0, 0), 3);  // trunc(70000 / 32768 + 1)
    // 65534 / 32767 is exactly 2, so adding one would give 3, yet 65534 / 2 = 32767 already fits.
    // An exact multiple therefore takes the smaller divisor.
    EXPECT_EQ(CoordDivisorFor(0, 0, 65534, 0), 2);      // not 3
    EXPECT_EQ(CoordDivisorFor(0, 0, 32767, 0), 1);
    EXPECT_EQ(CoordDivisorFor(-32768, 32767, 32767, -32768), 1);
    EXPECT_EQ(CoordDivisorFor(0, 100000, 10, 0), 4);  // y counts too
    // The divisor itself is capped at the largest unsigned 16-bit value.
    EXPECT_EQ(CoordDivisorFor(0, 0, 1e30f, 0), 65535);
    // The divisor is 3 here, so -70000 becomes -23333, 1000 becomes 333 and -7 becomes -2. The box
    // is ordered by value, which is why the bottom edge ends up as minY and the top edge as maxY.
    SetupCoordinateMapping(-70000, 1000, 0, -7);
    EXPECT_EQ(gWriter.mirrorBox.minX, -23333);
    EXPECT_EQ(gWriter.mirrorBox.maxX, 0);
    EXPECT_EQ(gWriter.mirrorBox.minY, -2);
    EXPECT_EQ(gWriter.mirrorBox.maxY, 333);
}

// ---- headers and patches ------------------------------------------------------------

TEST(Headers, YUpPageGivesThePlaceableBoxAndTheWindowRecords) {
    // First pass: the header as the prolog writes it, from a fresh state.
    gWriter = WriterState{};
    gWriter.pageBox = {0, 100, 200, 0};
    gOptions = nullptr;
    std::vector<uint8_t> first = CaptureBytes([] { EXPECT_EQ(WritePlaceableHeader(gOutputStream), STATUS_OK); });
    ASSERT_EQ(first.size(), 22u);
    // Placeable header by byte offset: key at 0, handle at 4, the box as left, top, right, bottom
    // from 6, units per inch at 14, a reserved field at 16 and the checksum at 20.
    EXPECT_EQ(ReadLE32(first, 0), 0x9AC6CDD7u);
    EXPECT_EQ(ReadLE16(first, 4), 0);
    EXPECT_EQ(S16At(first, 6), 0);
    EXPECT_EQ(S16At(first, 8), 0);
    EXPECT_EQ(S16At(first, 10), 200);
    EXPECT_EQ(S16At(first, 12), 100);
    EXPECT_EQ(ReadLE16(first, 14), 72);
    EXPECT_EQ(ReadLE32(first, 16), 0u);
    EXPECT_EQ(ReadLE16(first, 20), kvr::testing::PlaceableChecksum(first));

    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "y_up_page");
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_TRUE(written.listing.problems.empty()) << written.listing.Dump();
    EXPECT_EQ(gWriter.pageOrientation, 1);
    EXPECT_EQ(gWriter.coordDivisor, 1);
    const auto& b = written.bytes;
    // The box is stored with its smaller y as top, although the page itself runs from y 100 down
    // to 0.
    EXPECT_EQ(S16At(b, 6), 0);
    EXPECT_EQ(S16At(b, 8), 0);
    EXPECT_EQ(S16At(b, 10), 200);
    EXPECT_EQ(S16At(b, 12), 100);
    EXPECT_EQ(ReadLE16(b, 14), 72);
    EXPECT_EQ(ReadLE16(b, 20), kvr::testing::PlaceableChecksum(b));
    const WmfRecord& origin = RecordAt(written, 0x020B);
    const WmfRecord& extent = RecordAt(written, 0x020C);
    // Window records store y before x, so parameter 1 is x. The origin (0, 100) with extent (200,
    // -100) keeps the y-up direction that the placeable box cannot express.
    EXPECT_EQ(origin.S16(1), 0);    // x
    EXPECT_EQ(origin.S16(0), 100);  // y
    EXPECT_EQ(extent.S16(1), 200);
    EXPECT_EQ(extent.S16(0), -100);
}

TEST(Headers, TheMetafileHeaderIsPatchedWithSizeObjectsAndLargestRecord) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "six_objects");
    ASSERT_EQ(written.status, STATUS_OK);
    const auto& b = written.bytes;
    EXPECT_EQ(ReadLE16(b, 22), 1);       // type 1
    EXPECT_EQ(ReadLE16(b, 24), 9);       // header words
    EXPECT_EQ(ReadLE16(b, 26), 0x0300);  // version
    // The size field counts words and leaves out the 22-byte placeable header in front, so the
    // metafile header starts at byte 22.
    EXPECT_EQ(ReadLE32(b, 28), (b.size() - 22) / 2);
    // The object count is the size of the handle table, which has to cover slots 0 to 5 that the
    // prolog selects.
    EXPECT_EQ(ReadLE16(b, 32), 6);
    uint32_t largest = 0;
    for (const WmfRecord& r : written.listing.records) largest = std::max(largest, r.sizeWords);
    EXPECT_EQ(ReadLE32(b, 34), largest);
    EXPECT_EQ(ReadLE16(b, 38), 0);
    ASSERT_TRUE(written.listing.HasEof());
    EXPECT_EQ(written.listing.records.back().sizeWords, 3u);
    EXPECT_EQ(written.bytes.size() % 2, 0u);
}

TEST(Headers, UnitsPerInchAreThePagesOwnThroughTheDivisorOrTheOption) {
    // A page whose loader states no units keeps 72 to the inch however wide
    // it is: its size does not change its unit.
    ScratchDir scratch;
    WrittenMetafile wide = WriteScene(scratch, "wide_page");
    EXPECT_EQ(ReadLE16(wide.bytes, 14), 72);
    EXPECT_EQ(ReadLE16(wide.bytes, 20), kvr::testing::PlaceableChecksum(wide.bytes));

    // Stated units reach the header, through the divisor that fitted the
    // page into 16 bits, in both passes.
    std::unique_ptr<DrawModel> stated = BuildScene("wide_page");
    stated->pages[0].unitsPerInch = 1843.0f;
    WrittenMetafile own = WriteModel(scratch, "stated_units", stated.get());
    ASSERT_EQ(own.status, STATUS_OK);
    EXPECT_EQ(ReadLE16(own.bytes, 14), 1843);
    EXPECT_EQ(ReadLE16(own.bytes, 20), kvr::testing::PlaceableChecksum(own.bytes));
    std::unique_ptr<DrawModel> halved = BuildScene("right_40000");
    halved->pages[0].unitsPerInch = 1843.0f;
    WrittenMetafile divided = WriteModel(scratch, "stated_units_halved", halved.get());
    ASSERT_EQ(divided.status, STATUS_OK);
    EXPECT_EQ(gWriter.coordDivisor, 2);
    EXPECT_EQ(ReadLE16(divided.bytes, 14), 922);  // 921.5 rounded
    // The finished conversion left its units and divisor in gWriter, so the first-pass header can
    // be produced again and must agree with the patched one.
    std::vector<uint8_t> first = CaptureBytes([] { WritePlaceableHeader(gOutputStream); });
    EXPECT_EQ(ReadLE16(first, 14), 922);

    FilterOptions options = NoOptions();
    // gWriter still holds 1843 units and a divisor of 2 at this point. The option replaces both:
    // the header gets 600, neither 922 nor 300.
    options.unitsPerInch = 600;
    // WriteMetafile is bypassed here, so the global has to be set by hand, and cleared again
    // because it points at a local.
    gOptions = &options;
    std::vector<uint8_t> first600 = CaptureBytes([] { WritePlaceableHeader(gOutputStream); });
    gOptions = nullptr;
    EXPECT_EQ(ReadLE16(first600, 14), 600);
    WrittenMetafile with600 = WriteScene(scratch, "units_600", &options);
    EXPECT_EQ(ReadLE16(with600.bytes, 14), 600);
}

TEST(Headers, ADivisorOfTwoHalvesEdgesAndCoordinates) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "right_40000");
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(gWriter.coordDivisor, 2);
    EXPECT_EQ(S16At(written.bytes, 10), 20000);
    EXPECT_EQ(S16At(written.bytes, 12), 5000);
    const WmfRecord& lineTo = RecordAt(written, 0x0213);
    EXPECT_EQ(lineTo.S16(1), 20000);
    EXPECT_EQ(lineTo.S16(0), 5000);
    const WmfRecord& rect = RecordAt(written, 0x041B);
    // Rectangle parameters run bottom, right, top, left, so right is index 1 and left is index 3.
    EXPECT_EQ(rect.S16(1), 19500);  // right 39000 / 2
    EXPECT_EQ(rect.S16(3), 500);    // left 1000 / 2
}

TEST(Headers, ADivisorOfThreeForALeftEdgeOfMinusSeventyThousand) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "left_minus_70000");
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(gWriter.coordDivisor, 3);
    // -70000 / 3 is -23333.3, stored as -23333; a divisor of 2 would leave -35000, which is below
    // -32768.
    EXPECT_EQ(S16At(written.bytes, 6), -23333);
    EXPECT_EQ(S16At(written.bytes, 10), 0);
    EXPECT_EQ(RecordAt(written, 0x0214).S16(1), -23333);  // MoveTo x
}

TEST(Headers, AFullSixteenBitPageDoesNotWrapItsExtents) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "full_16_bit_page");
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(gWriter.coordDivisor, 1);
    const auto& b = written.bytes;
    EXPECT_EQ(S16At(b, 6), -32768);
    EXPECT_EQ(S16At(b, 8), -32768);
    EXPECT_EQ(S16At(b, 10), 32767);
    EXPECT_EQ(S16At(b, 12), 32767);
    EXPECT_EQ(ReadLE16(b, 14), 72);  // no units stated: 72, whatever the width
    const WmfRecord& extent = RecordAt(written, 0x020C);
    EXPECT_EQ(extent.S16(1), 32767);   // 65535 clamped, not -1
    EXPECT_EQ(extent.S16(0), -32768);  // -65535 clamped, not 1
    // The first pass: |32767 - -32768| = 65535 clamped to 32767, not -1.
    gWriter.pageBox = {-32768, 32767, 32767, -32768};
    std::vector<uint8_t> first = CaptureBytes([] { WritePlaceableHeader(gOutputStream); });
    EXPECT_EQ(S16At(first, 10), 32767);
    EXPECT_EQ(S16At(first, 12), 32767);
}

TEST(Headers, CoordinatesBeyondSixteenBitsAreClamped) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "clamped_coordinates");
    ASSERT_EQ(written.status, STATUS_OK);
    const WmfRecord& first = RecordAt(written, 0x0213);
    // The divisor is worked out from the page edges alone, so an object lying outside the page can
    // still exceed 16 bits. Clamping keeps it on the correct side, where cutting the high bits
    // would move it back into the page.
    EXPECT_EQ(first.S16(1), 32767);  // 70000, not its low 16 bits 4464
    EXPECT_EQ(first.S16(0), 500);
    const WmfRecord& secondStart = RecordAt(written, 0x0214, 1);
    EXPECT_EQ(secondStart.S16(1), -32768);
    const WmfRecord& secondEnd = RecordAt(written, 0x0213, 1);
    EXPECT_EQ(secondEnd.S16(0), -32768);
}

TEST(Headers, PatchFailuresAreReported) {
    // Without a stream the first thing that cannot be done is positioning, hence the seek status
    // and not the write status.
    EXPECT_EQ(PatchMetafileHeaders(nullptr), STATUS_SEEK_OUTPUT);
    ScratchDir scratch;
    const std::string path = scratch.File("readonly.wmf");
    kvr::testing::WriteFileBytes(path, std::vector<uint8_t>(200, 0));
    // Opened for reading only, the file can be positioned but not written, which separates
    // STATUS_WRITE from the seek failure above. Its 200 bytes are more than both headers take up.
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(SeekPaged(stream, 0, 2), 0);
    // No conversion has run on this stream, so the offset of the metafile header is set by hand to
    // the 22 bytes of the placeable header.
    gWriter.metaHeaderOffset = 22;
    EXPECT_EQ(PatchMetafileHeaders(stream), STATUS_WRITE);
    ClosePagedFile(stream);
}

// ---- prolog ---------------------------------------------------------------------------

TEST(Prolog, WritesTheDefaultObjectsIntoSixSlots) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "y_up_page");
    // Window origin and extent, save DC, then pen, brush and font twice, each selected (0x012D)
    // right after its creation, and last the background mode and the raster operation.
    const std::vector<uint16_t> prolog{0x020B, 0x020C, 0x001E, 0x02FA, 0x012D, 0x02FC, 0x012D, 0x02FB, 0x012D,
                                       0x02FA, 0x012D, 0x02FC, 0x012D, 0x02FB, 0x012D, 0x0102, 0x0104};
    std::vector<uint16_t> functions = written.listing.Functions();
    ASSERT_GE(functions.size(), prolog.size());
    EXPECT_EQ(std::vector<uint16_t>(functions.begin(), functions.begin() + prolog.size()), prolog);
    auto selects = written.listing.RecordsWith(0x012D);
    // A new metafile object takes the lowest free slot, so creation order decides the numbers:
    // pens get 0 and 3, brushes 1 and 4, fonts 2 and 5. Creating one more object in between would
    // shift the later ones.
    for (uint16_t slot = 0; slot < 6; ++slot) EXPECT_EQ(selects[slot]->U16(0), slot);
    // 1 is the transparent background mode and 13 below is the copy-pen raster operation.
    EXPECT_EQ(RecordAt(written, 0x0102).U16(0), 1);
    EXPECT_EQ(RecordAt(written, 0x0104).U16(0), 13);
    const WmfRecord& pen = RecordAt(written, 0x02FA);
    // Pen parameters are the style, the width as an x and y pair, and a 32-bit colour from word 3.
    EXPECT_EQ(pen.U16(0), 0);
    EXPECT_EQ(pen.U16(1), 1);
    EXPECT_EQ(pen.U16(2), 0);
    EXPECT_EQ(pen.U32(3), 0u);
    const WmfRecord& brush = RecordAt(written, 0x02FC);
    EXPECT_EQ(brush.U16(0), 0);
    EXPECT_EQ(brush.U32(1), 0u);
    // 50 bytes are a whole font description: 18 bytes of fields and a face name of 32. Weight is
    // at offset 8, the character set at 13, quality at 16, and pitch and family at 17.
    std::vector<uint8_t> font = RecordAt(written, 0x02FB).Bytes(0, 50);
    EXPECT_EQ(ReadLE16(font, 8), 350);
    EXPECT_EQ(font[13], 255);
    EXPECT_EQ(font[16], 1);
    EXPECT_EQ(font[17], 0x30);
    EXPECT_EQ(font[18], 0);  // empty face
}

TEST(Prolog, TheDefaultFaceAndPenYWidthAreResetInEveryConversion) {
    ScratchDir scratch;
    // Plants values as an earlier conversion could have left them in the global caches. If the
    // prolog did not reset them, the default fonts would name a face and the default pens would
    // carry a y width of 7.
    gWriter.fontCache.SetFaceName("Courier");
    gWriter.penCache.widthY = 7;
    WrittenMetafile written = WriteScene(scratch, "y_up_page");
    for (const WmfRecord* font : written.listing.RecordsWith(0x02FB)) EXPECT_EQ(font->Bytes(18, 1)[0], 0);
    auto pens = written.listing.RecordsWith(0x02FA);
    EXPECT_EQ(pens[0]->U16(2), 0);
    EXPECT_EQ(pens[1]->U16(2), 0);
}

// ---- the walk -----------------------------------------------------------------------------

std::vector<uint16_t> gReported;
// -1 equals no reported value, because a uint16_t compares as 0 to 65535; the callback then never
// aborts.
int16_t gAbortAt = -1;
// Records the value before deciding, so the value that caused an abort is the last entry in
// gReported.
int16_t RecordProgress(uint16_t value) {
    gReported.push_back(value);
    return value == gAbortAt ? 1234 : 0;
}

TEST(Progress, SixCountedObjectsReportSixthsThenTheEndTwice) {
    FilterOptions options = NoOptions();
    options.progressProc = RecordProgress;
    options.progressStart = 0;
    options.progressEnd = 100;
    ScratchDir scratch;
    // The last reported value outlives a conversion, so it is set here to make the expected list
    // independent of test order.
    gLastWriterProgress.lastReported = 0;
    gReported.clear();
    WrittenMetafile written = WriteScene(scratch, "six_objects", &options);
    ASSERT_EQ(written.status, STATUS_OK);
    // The walk reports before each object: 0/6 of the range, then 1/6 and so on, cut to whole
    // numbers, so 16.7 gives 16. A value equal to the last one reported is skipped, which drops
    // the leading 0. The two closing calls do not pass through this step.
    EXPECT_EQ(gReported, (std::vector<uint16_t>{16, 33, 50, 66, 83, 100, 100}));
    EXPECT_EQ(gWriter.objectCount, 6u);
    // The step keeps its value: the next conversion reports 0 because 83 was last.
    EXPECT_EQ(gLastWriterProgress.lastReported, 83);
    gReported.clear();
    written = WriteScene(scratch, "six_objects", &options);
    EXPECT_EQ(gReported, (std::vector<uint16_t>{0, 16, 33, 50, 66, 83, 100, 100}));
}

TEST(Progress, ANonzeroCallbackResultStopsTheWalkWithoutATrailer) {
    FilterOptions options = NoOptions();
    options.progressProc = RecordProgress;
    options.progressEnd = 100;
    ScratchDir scratch;
    gReported.clear();
    gAbortAt = 50;
    WrittenMetafile written = WriteScene(scratch, "six_objects", &options);
    // Reset before the checks, since the other progress tests share this global.
    gAbortAt = -1;
    // The callback's own result comes back unchanged as the status.
    EXPECT_EQ(written.status, 1234);
    EXPECT_FALSE(written.listing.HasEof());
    ASSERT_FALSE(gReported.empty());
    EXPECT_EQ(gReported.back(), 50);
}

TEST(WriteMetafile, OverwritesTheFlagsWithOne) {
    FilterOptions options = NoOptions();
    // Bits are set in both the upper and the lower half, so the check shows that the whole field
    // is replaced in the caller's record and not merely combined with 1.
    options.flags = 0xFFFF0002u;
    ScratchDir scratch;
    WriteScene(scratch, "y_up_page", &options);
    EXPECT_EQ(options.flags, 1u);
}

TEST(WriteMetafile, AnEmptyDrawingIsAWholeMetafileThatDrawsNothing) {
    ScratchDir scratch;
    auto empty = kvr::testing::DrawModelBuilder().Page(0, 100, 100, 0).Build();
    DrawModel noPages;
    noPages.pages.clear();
    // One model has a page without objects, the other has no page at all. Both are written to the
    // same name, the second replacing the first after its result has been read.
    for (DrawModel* model : {empty.get(), &noPages}) {
        WrittenMetafile written = WriteModel(scratch, "empty", model);
        EXPECT_EQ(written.status, STATUS_OK);
        EXPECT_TRUE(written.listing.problems.empty()) << written.listing.Dump();
        EXPECT_TRUE(written.listing.placeable.has_value());
        EXPECT_TRUE(written.listing.HasEof());
        EXPECT_TRUE(written.Drawing().empty()) << written.listing.Dump();
    }
    EXPECT_EQ(gOutputStream, nullptr);

    // No model at all is a caller's fault, not an empty drawing.
    const std::string path = scratch.File("null.wmf");
    EXPECT_EQ(WriteMetafile(path.c_str(), nullptr, nullptr), STATUS_NO_MEMORY);
    EXPECT_EQ(gOutputStream, nullptr);
}

TEST(WriteMetafile, AnOutputThatCannotBeCreatedGivesItsStatus) {
    std::unique_ptr<DrawModel> model = BuildScene("y_up_page");
    // A path that cannot be created and a missing path are told apart by their status.
    EXPECT_EQ(WriteMetafile("/nonexistent-folder/x.wmf", model.get(), nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(WriteMetafile(nullptr, model.get(), nullptr), STATUS_NO_OUTPUT);
}

TEST(WriteMetafile, AFailedCloseIsAFailedWrite) {
    // /dev/full opens normally but refuses data with "no space left". Buffered output may meet
    // that error only when it is flushed, so the result of the close has to reach the caller as
    // well.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::unique_ptr<DrawModel> model = BuildScene("y_up_page");
    EXPECT_EQ(WriteMetafile("/dev/full", model.get(), nullptr), STATUS_WRITE);
    EXPECT_EQ(gOutputStream, nullptr);
}

TEST(WriteMetafile, AWriteThatFailsInAHandlerGivesThirteenAndNoTrailer) {
    // A memory output that cannot grow past its first block of 32767 bytes.
    std::unique_ptr<DrawModel> model = BuildScene("long_polyline");
    FilterOptions options = NoOptions();
    options.progressProc = RecordProgress;
    options.progressEnd = 100;
    // The path parameter also accepts a descriptor cast to a character pointer; its form field
    // selects output to memory.
    NameDescriptor descriptor{};
    descriptor.form = NAME_FORM_MEMORY;
    FilterStatus status;
    gReported.clear();
    {
        // 40000 bytes leave room for the first block but not for a second one beside it, while the
        // polyline needs 262148 bytes. The model is built before the limit applies, and the scope
        // ends before the result is copied.
        platform::ScopedAllocationLimit limit(40000);
        status = WriteMetafile(reinterpret_cast<const char*>(&descriptor), model.get(), &options);
    }
    EXPECT_EQ(status, STATUS_WRITE);
    // The partial output stays with the caller even after a failure, so it is copied for the
    // lister and then released with free.
    std::vector<uint8_t> bytes(descriptor.u.memory.memData, descriptor.u.memory.memData + descriptor.u.memory.memSize);
    std::free(descriptor.u.memory.memData);
    EXPECT_TRUE(std::find(gReported.begin(), gReported.end(), 100) == gReported.end());  // no final calls
    kvr::testing::WmfListing listing = kvr::testing::ListWmf(bytes);
    EXPECT_FALSE(listing.HasEof());
}

TEST(WriteMetafile, AKindOutsideTheTableIsNotTaken) {
    ScratchDir scratch;
    // The ordinary line comes first, so the failing status can only be due to the object of kind
    // 53.
    auto model = kvr::testing::DrawModelBuilder().Page(0, 10, 10, 0).Line(0, 0, 1, 1).Object(53).Build();
    WrittenMetafile written = WriteModel(scratch, "kind53", model.get());
    EXPECT_EQ(written.status, STATUS_LIMIT);
}

TEST(WriteMetafile, ASecondConversionWritesItsOwnLargestRecord) {
    ScratchDir scratch;
    // The large drawing has to go first: a maximum carried over from it would then show up in the
    // small one.
    WrittenMetafile big = WriteScene(scratch, "long_polyline");
    WrittenMetafile small = WriteScene(scratch, "y_up_page");
    // A polyline record has 3 header words, 1 count word and 2 words per point; 65535 points make
    // 131074 words, more than a 16-bit field could hold.
    EXPECT_EQ(ReadLE32(big.bytes, 34), 4u + 2 * 65535);
    // 3 header words and the 25 words of the font description.
    EXPECT_EQ(ReadLE32(small.bytes, 34), 28u);  // the font record
}

TEST(WriteMetafile, DeepNestingIsWalkedWithoutRecursion) {
    ScratchDir scratch;
    WrittenMetafile written = WriteScene(scratch, "deep_nesting");
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(written.listing.RecordsWith(0x0213).size(), 2u);
    // Back at the value that setup gives it, so every group entered during the walk was also left.
    EXPECT_EQ(gWriter.groupDepth, -1);
}

}  // namespace
}  // namespace kvr::drawtest
