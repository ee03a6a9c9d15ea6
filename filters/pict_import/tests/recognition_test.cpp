// Recognition, the place the picture is read from, the switch text and the
// library's entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/pict_loader.h"
#include "kvr/pict_import/recognition.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;
using kvr::testing::ScratchDir;

// Checks which files the import claims as pictures, and that what it claims can also be read and
// converted. Pictures are built in memory opcode by opcode; Claims writes the bytes to a file and
// asks the probe, while ReadBytes turns them into drawing objects and Convert into a metafile. The
// cases vary what stands before the picture: the Mac header, a MacBinary prefix or nothing. Switch
// text and the entries of the built library are tested at the end.
constexpr PictRect kR{10, 10, 50, 50};

// The probe takes a path, not bytes, so each call writes a file of its own and no case can see
// another's. The raw result is returned because the tests compare the number itself, 1 or 0.
int16_t Claims(const std::vector<uint8_t>& bytes) {
    ScratchDir dir;
    const std::string path = dir.File("probe");
    kvr::testing::WriteFileBytes(path, bytes);
    return IsPictFileNamed(path.c_str());
}

TEST(PictRecognition, PicturesBehindTheHeaderAndAMacBinaryPrefix) {
    const std::vector<uint8_t> v2 = V2().RectOp(OP_PAINT_RECT, kR).Finish();
    EXPECT_EQ(Claims(v2), 1);
    const Read fromV2 = ReadBytes(v2);
    EXPECT_EQ(fromV2.status, STATUS_OK);
    EXPECT_EQ(fromV2.objects.size(), 1u);

    const std::vector<uint8_t> v1 =
        PictBuilder(1, {0, 0, 100, 100}, PictBuilder::Prefix::MAC_BINARY).RectOp(OP_PAINT_RECT, kR).Finish();
    EXPECT_EQ(Claims(v1), 1);
    const Read fromV1 = ReadBytes(v1);
    EXPECT_EQ(fromV1.status, STATUS_OK);
    ASSERT_EQ(fromV1.objects.size(), 1u);
    EXPECT_EQ(fromV1[0].box, (Box16{10, 10, 50, 50}));
}

TEST(PictRecognition, WithoutTheMacHeaderThePictureIsReadWhereItWasFound) {
    FilterOptions options = ZeroOptions();
    options.flags = OPT_NO_MAC_HEADER;
    const std::vector<uint8_t> bare =
        PictBuilder(2, {0, 0, 100, 100}, PictBuilder::Prefix::NONE).RectOp(OP_PAINT_RECT, kR).Finish();
    const Read atZero = ReadBytes(bare, &options);
    EXPECT_EQ(atZero.status, STATUS_OK);
    EXPECT_EQ(atZero.objects.size(), 1u);

    // Behind a MacBinary prefix without the header: found at 128, read there.
    std::vector<uint8_t> prefixed(kMacBinaryPrefixSize, 0x41);
    const std::vector<uint8_t> v1 =
        PictBuilder(1, {0, 0, 100, 100}, PictBuilder::Prefix::NONE).RectOp(OP_PAINT_RECT, kR).Finish();
    // The filler is 0x41 throughout and the picture follows it directly, so its size word stands
    // at offset kMacBinaryPrefixSize with no Mac header between.
    prefixed.insert(prefixed.end(), v1.begin(), v1.end());
    const Read at128 = ReadBytes(prefixed, &options);
    EXPECT_EQ(at128.status, STATUS_OK);
    ASSERT_EQ(at128.objects.size(), 1u);
    EXPECT_EQ(at128[0].box, (Box16{10, 10, 50, 50}));

    const Converted converted = Convert(prefixed, &options);
    EXPECT_EQ(converted.status, STATUS_OK);
}

TEST(PictRecognition, DegenerateVersion1FrameIsRefusedVersion2Accepted) {
    // Rectangles are given top, left, bottom, right: here left and right are both 10, so the width
    // is 0.
    EXPECT_EQ(Claims(V1({0, 10, 100, 10}).RectOp(OP_PAINT_RECT, kR).Finish()), 0);
    // Top 100 and bottom 0 give a height of -100, which version 1 refuses as it does a zero width.
    EXPECT_EQ(Claims(V1({100, 0, 0, 100}).RectOp(OP_PAINT_RECT, kR).Finish()), 0);
    EXPECT_EQ(Claims(V2({0, 10, 100, 10}).RectOp(OP_PAINT_RECT, kR).Finish()), 1);
}

TEST(PictRecognition, ShortAndForeignFilesAreRefused) {
    // Despite its name this holds a whole picture; the cases below cut it to 19 bytes and to the
    // header plus 12, where the 10 bytes of size and frame leave 2 for the version.
    std::vector<uint8_t> nineteen = V2().Finish();
    EXPECT_EQ(Claims(std::vector<uint8_t>(nineteen.begin(), nineteen.begin() + 19)), 0);
    EXPECT_EQ(Claims({}), 0);
    // The picture's version bytes cut off by the end of the file.
    EXPECT_EQ(Claims(std::vector<uint8_t>(nineteen.begin(), nineteen.begin() + kMacHeaderSize + 12)), 0);
    EXPECT_EQ(IsPictFileNamed("/nonexistent/picture.pct"), 0);
    EXPECT_EQ(IsPictFileNamed(nullptr), 0);
}

// The picture as resources, clipboards and other documents hold it: the
// file starts with the picture's size word.
std::vector<uint8_t> Headerless(const std::vector<uint8_t>& withHeader) {
    // The input must hold at least kMacHeaderSize bytes, or the start iterator would lie past the
    // end. The result is a copy, so the caller's bytes stay usable for comparison.
    return {withHeader.begin() + kMacHeaderSize, withHeader.end()};
}

TEST(PictRecognition, APictureWithoutTheHeaderConvertsAsItDoesWithIt) {
    const PictRect frame{0, 0, 120, 80};
    const std::vector<std::vector<uint8_t>> pictures = {
        V2(frame).Clip({0, 0, 120, 80}).RgbFgColor(0xFFFF, 0, 0).RectOp(OP_PAINT_RECT, kR).Finish(),
        V1(frame).RectOp(OP_PAINT_RECT, kR).RectOp(OP_FRAME_OVAL, {20, 20, 60, 90}).Finish(),
        // Zeros up to where a picture behind a header would stand.
        V2(frame).RectOp(OP_PAINT_RECT, kR).Zeros(700).Finish(),
    };
    for (const std::vector<uint8_t>& picture : pictures) {
        const std::vector<uint8_t> bare = Headerless(picture);
        EXPECT_EQ(Claims(bare), 1);
        const Converted with = Convert(picture);
        const Converted without = Convert(bare);
        ASSERT_EQ(with.status, STATUS_OK);
        ASSERT_EQ(without.status, STATUS_OK);
        // Two empty metafiles would also compare equal, so the drawing must hold something before
        // the bytes are compared.
        EXPECT_FALSE(with.wmf.Drawing().empty());
        // Byte equality covers the whole output, so nothing in it may depend on the offset at
        // which the picture was found.
        EXPECT_EQ(without.wmf.bytes, with.wmf.bytes);
    }
}

TEST(PictRecognition, WhatHoldsNoPictureEitherWayIsRefused) {
    const std::vector<uint8_t> v2 = V2().RectOp(OP_PAINT_RECT, kR).Finish();
    std::vector<uint8_t> random(2048);
    // The standard fixes the sequence of mt19937 for a given seed, so these bytes are the same on
    // every run and platform.
    std::mt19937 generator(0x4B565231);
    for (uint8_t& b : random) b = static_cast<uint8_t>(generator());
    std::vector<uint8_t> headerOnly(v2.begin(), v2.begin() + kMacHeaderSize);
    // The version opcode at 10 with an empty frame, and a version 2 opcode
    // without the header opcode after it.
    std::vector<uint8_t> emptyFrame = Headerless(V1({0, 0, 100, 0}).RectOp(OP_PAINT_RECT, kR).Finish());
    std::vector<uint8_t> noHeaderOp = Headerless(v2);
    // The 4 skips the version opcode and its operand; the byte hit is the high one of the header
    // opcode, turning 0x0C00 into 0x0A00.
    noHeaderOp[kPictureHeaderSize + 4] = 0x0A;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"random", random}, {"header only", headerOnly}, {"empty frame", emptyFrame}, {"no header opcode", noHeaderOp}};
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(Claims(bytes), 0) << what;
        const Converted converted = Convert(bytes);
        EXPECT_EQ(converted.status, STATUS_BAD_FORMAT) << what;
        EXPECT_FALSE(converted.outputLeft) << what;
    }
}

TEST(PictRecognition, NoRandomKilobyteIsClaimed) {
    ScratchDir dir;
    const std::string path = dir.File("random");
    std::mt19937 generator(0x50494354);
    // uniform_int_distribution is not defined for uint8_t, so it draws int and the value is
    // narrowed. Its algorithm is up to the library, so the bytes may differ between standard
    // libraries even with this seed.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> buffer(1024);
    int claimed = 0;
    for (int round = 0; round < 10'000; ++round) {
        for (uint8_t& b : buffer) b = static_cast<uint8_t>(byte(generator));
        kvr::testing::WriteFileBytes(path, buffer);
        claimed += IsPictFileNamed(path.c_str());
    }
    EXPECT_EQ(claimed, 0);
}

TEST(PictRecognition, SwitchTextRefusesTheHeaderWithW) {
    struct Case {
        const char* text;
        uint32_t flags;
        uint16_t start, end;
    };
    // Either - or / introduces a switch, case does not matter, and unknown letters or a lone dash
    // are passed over without an error. Flags add up: /W -P leaves both set.
    const Case cases[] = {
        {"-w", OPT_NO_PLACEABLE_HEADER, 0, 0},
        {"/W -P", OPT_NO_PLACEABLE_HEADER | OPT_PLACEABLE_HEADER, 0, 0},
        {"  -v", 0, 0, 100},
        {"-h -x", 0, 0, 0},
        {"-", 0, 0, 0},
        {"-P-", OPT_PLACEABLE_HEADER, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        FilterOptions options = ZeroOptions();
        options.switches = c.text;
        // The flag passed here turns up in the expected flags of just the rows with w; the p
        // switch sets its own.
        EXPECT_EQ(ParseFilterSwitches(&options, OPT_NO_PLACEABLE_HEADER), STATUS_OK);
        EXPECT_EQ(options.flags, c.flags) << c.text;
        EXPECT_EQ(options.progressStart, c.start) << c.text;
        EXPECT_EQ(options.progressEnd, c.end) << c.text;
    }
    FilterOptions ranged = ZeroOptions();
    ranged.switches = "-V";
    // An end already set is kept: -v gives 100 in the table because the end there was 0, but 40
    // stays 40.
    ranged.progressEnd = 40;
    ParseFilterSwitches(&ranged, OPT_NO_PLACEABLE_HEADER);
    EXPECT_EQ(ranged.progressEnd, 40);
    EXPECT_EQ(ParseFilterSwitches(nullptr, OPT_NO_PLACEABLE_HEADER), STATUS_OK);
}

TEST(PictLibrary, EntriesConvertAndRefuse) {
    kvr::testing::FilterLibrary library("KVRIPICT");
    ASSERT_TRUE(library.loaded());
    ScratchDir dir;
    const std::string in = dir.File("in.pct"), out = dir.File("out.wmf");
    kvr::testing::WriteFileBytes(in, V2().RectOp(OP_PAINT_RECT, kR).Finish());
    auto isMine = library.Entry<KvrIsMyFileProc>("KVRISMYFILE");
    auto load = library.Entry<KvrImportFilterProc>("KVRLOADPICT");
    ASSERT_TRUE(isMine && load);
    EXPECT_EQ(isMine(in.c_str()), 1);
    EXPECT_EQ(library.Convert(in, out), STATUS_OK);
    EXPECT_TRUE(std::filesystem::exists(out));
    // Null options are accepted, and out exists already from the conversion above, so the entry
    // must also cope with replacing a file.
    EXPECT_EQ(load(in.c_str(), out.c_str(), nullptr), STATUS_OK);
    EXPECT_EQ(library.Symbol("ReadPictOpcodes"), nullptr);

    // A file that is not a picture leaves no output.
    const std::string text = dir.File("text.pct"), none = dir.File("none.wmf");
    kvr::testing::WriteFileText(text, std::string(2000, 'x'));
    EXPECT_EQ(library.Convert(text, none), STATUS_BAD_FORMAT);
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_EQ(isMine(text.c_str()), 0);

    // Descriptors of another form.
    const char otherForm[4] = {0, 'x', 0, 0};
    EXPECT_EQ(load(otherForm, out.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(load(in.c_str(), otherForm, nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(load(dir.File("missing.pct").c_str(), out.c_str(), nullptr), STATUS_OPEN_INPUT);
}

}  // namespace
}  // namespace kvr::pict_import::testing
