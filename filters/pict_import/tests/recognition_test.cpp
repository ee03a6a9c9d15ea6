// Recognition, the place the picture is read from, the switch text and the
// library's entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/pict/pict_format.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "pict_import_support.h"
#include "pict_loader.h"
#include "recognition.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;
using kvr::testing::ScratchDir;

constexpr PictRect kR{10, 10, 50, 50};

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
    EXPECT_EQ(Claims(bare), 0);  // KVRISMYFILE always looks behind the header
    const Read atZero = ReadBytes(bare, &options);
    EXPECT_EQ(atZero.status, STATUS_OK);
    EXPECT_EQ(atZero.objects.size(), 1u);

    // Behind a MacBinary prefix without the header: found at 128, read there.
    std::vector<uint8_t> prefixed(kMacBinaryPrefixSize, 0x41);
    const std::vector<uint8_t> v1 =
        PictBuilder(1, {0, 0, 100, 100}, PictBuilder::Prefix::NONE).RectOp(OP_PAINT_RECT, kR).Finish();
    prefixed.insert(prefixed.end(), v1.begin(), v1.end());
    const Read at128 = ReadBytes(prefixed, &options);
    EXPECT_EQ(at128.status, STATUS_OK);
    ASSERT_EQ(at128.objects.size(), 1u);
    EXPECT_EQ(at128[0].box, (Box16{10, 10, 50, 50}));

    const Converted converted = Convert(prefixed, &options);
    EXPECT_EQ(converted.status, STATUS_OK);
}

TEST(PictRecognition, DegenerateVersion1FrameIsRefusedVersion2Accepted) {
    EXPECT_EQ(Claims(V1({0, 10, 100, 10}).RectOp(OP_PAINT_RECT, kR).Finish()), 0);
    EXPECT_EQ(Claims(V1({100, 0, 0, 100}).RectOp(OP_PAINT_RECT, kR).Finish()), 0);
    EXPECT_EQ(Claims(V2({0, 10, 100, 10}).RectOp(OP_PAINT_RECT, kR).Finish()), 1);
}

TEST(PictRecognition, ShortAndForeignFilesAreRefused) {
    std::vector<uint8_t> nineteen = V2().Finish();
    EXPECT_EQ(Claims(std::vector<uint8_t>(nineteen.begin(), nineteen.begin() + 19)), 0);
    EXPECT_EQ(Claims({}), 0);
    // The picture's version bytes cut off by the end of the file.
    EXPECT_EQ(Claims(std::vector<uint8_t>(nineteen.begin(), nineteen.begin() + kMacHeaderSize + 12)), 0);
    EXPECT_EQ(IsPictFileNamed("/nonexistent/picture.pct"), 0);
    EXPECT_EQ(IsPictFileNamed(nullptr), 0);
    // A version 2 picture at 0 (no header) is not one behind the header.
    const std::vector<uint8_t> bare = PictBuilder(2, {0, 0, 9, 9}, PictBuilder::Prefix::NONE).Zeros(600).Finish();
    EXPECT_EQ(Claims(bare), 0);
}

TEST(PictRecognition, NoRandomKilobyteIsClaimed) {
    ScratchDir dir;
    const std::string path = dir.File("random");
    std::mt19937 generator(0x50494354);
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
        EXPECT_EQ(ParseFilterSwitches(&options, OPT_NO_PLACEABLE_HEADER), STATUS_OK);
        EXPECT_EQ(options.flags, c.flags) << c.text;
        EXPECT_EQ(options.progressStart, c.start) << c.text;
        EXPECT_EQ(options.progressEnd, c.end) << c.text;
    }
    FilterOptions ranged = ZeroOptions();
    ranged.switches = "-V";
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
