// KVROPICT loaded as a host loads it: its entries, names, options, failed
// writes and broken metafiles.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/pict/pict_format.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pict_walker.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

class PictLibraryTest : public testing::ExportLibraryTest {
protected:
    PictLibraryTest() : ExportLibraryTest("KVROPICT") {}
    FilterLibrary& pict_ = library_;
};

TEST_F(PictLibraryTest, ExportsItsThreeEntriesOnly) {
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEPICT", "WEP"})
        EXPECT_NE(pict_.Symbol(entry), nullptr) << entry;
    for (const char* hidden : {"KVRLOADWMF", "WritePictFile", "KVRISMYFILE"}) EXPECT_EQ(pict_.Symbol(hidden), nullptr);
}

TEST_F(PictLibraryTest, ConvertsWithOrWithoutTheMacHeaderAndReportsProgress) {
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        return 0;
    };
    options.progressStart = 0;
    options.progressEnd = 100;
    const std::string input = Scene();
    const std::string withHeader = dir_.File("with.pct");
    ASSERT_EQ(pict_.Convert(input, withHeader, &options), STATUS_OK);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 100);
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i - 1], reported[i]);

    FilterOptions plain{};
    plain.flags = OPT_NO_MAC_HEADER;
    const std::string without = dir_.File("without.pct");
    ASSERT_EQ(pict_.Convert(input, without, &plain), STATUS_OK);
    const auto a = testing::ReadFileBytes(withHeader), b = testing::ReadFileBytes(without);
    EXPECT_EQ(a.size(), b.size() + pict::kMacHeaderSize);
    const testing::PictWalk walk = testing::WalkPict(b, false);
    ASSERT_TRUE(walk.ok) << walk.error;
    // A placeable 1000 x 750 drawing in a window of the same size: scale 1,
    // the frame around what it draws (the text reaches below 700).
    EXPECT_EQ(walk.frame[1], 100);
    EXPECT_GT(walk.frame[2], 700);
    EXPECT_LT(walk.frame[2], 760);
    EXPECT_FALSE(walk.All(pict::OP_PAINT_ARC).empty());
    EXPECT_FALSE(walk.All(pict::OP_LONG_TEXT).empty());
}

TEST_F(PictLibraryTest, UnusableNamesAreRefusedBeforeAnyFileIsOpened) {
    const auto save = pict_.Entry<KvrExportFilterProc>("KVRSAVEPICT");
    const std::string input = Scene();
    const std::string output = dir_.File("out.pct");
    const char badDescriptor[4] = {0, 'x', 0, 0};
    EXPECT_EQ(save(nullptr, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), nullptr, nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(save(badDescriptor, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), badDescriptor, nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(save(dir_.File("missing.wmf").c_str(), output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), dir_.File("no/such/folder.pct").c_str(), nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(PictLibraryTest, OutputThatCannotBeWrittenIsAWriteFailure) {
    EXPECT_EQ(pict_.Convert(Scene(), "/dev/full"), STATUS_WRITE);
}

struct BrokenInput {
    const char* what;
    std::vector<uint8_t> (*bytes)();
    FilterStatus status;
};

// StretchDIBits: raster op, usage, source h, w, y, x, destination h, w, y, x.
std::vector<uint8_t> SceneWithBitmap() {
    return testing::Metafile({{META_SET_WINDOW_EXT, {100, 100}},
                              {META_STRETCH_DIB, testing::WithDib({0x0020, 0x00CC, 0, 4, 4, 0, 0, 40, 40, 10, 10},
                                                                  testing::PackedDib(4, 4, 24))}});
}

const BrokenInput kBrokenInputs[] = {
    {"empty file", [] { return std::vector<uint8_t>(); }, STATUS_READ},
    {"no metafile header", [] { return std::vector<uint8_t>(64, 'x'); }, STATUS_NOT_METAFILE},
    {"header cut short",
     [] {
         std::vector<uint8_t> bytes = testing::CurvedShapesMetafile();
         bytes.resize(30);
         return bytes;
     },
     STATUS_READ},
    {"record longer than the file",
     [] {
         std::vector<uint8_t> bytes = testing::CurvedShapesMetafile();
         bytes.resize(bytes.size() - 40);
         return bytes;
     },
     STATUS_READ},
    {"bitmap record cut inside its rows",
     [] {
         std::vector<uint8_t> bytes = SceneWithBitmap();
         bytes.resize(bytes.size() - 30);
         return bytes;
     },
     STATUS_BAD_FORMAT},
};

class PictBrokenInput : public PictLibraryTest, public ::testing::WithParamInterface<BrokenInput> {};

TEST_P(PictBrokenInput, EndsWithAStatusAndLeavesNoFile) {
    const BrokenInput& c = GetParam();
    const std::string input = dir_.File("broken.wmf");
    testing::WriteFileBytes(input, c.bytes());
    ScratchDir aux;
    FilterOptions options = testing::OptionsWithAuxPath(aux.path().string());
    const std::string output = dir_.File("broken.pct");
    EXPECT_EQ(pict_.Convert(input, output, &options), c.status);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(aux.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PictBrokenInput, ::testing::ValuesIn(kBrokenInputs),
                         testing::NamedCases(&BrokenInput::what));

TEST_F(PictLibraryTest, RandomCorruptionsEndWithAStatusAndNeverAHalfFile) {
    const std::vector<uint8_t> good = testing::CurvedShapesMetafile();
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 150; ++round) {
        std::vector<uint8_t> bytes = good;
        for (int k = 0; k < 4; ++k) bytes[(next() >> 8) % bytes.size()] = static_cast<uint8_t>(next() >> 16);
        const std::string input = dir_.File("r.wmf");
        testing::WriteFileBytes(input, bytes);
        const std::string output = dir_.File("r.pct");
        const FilterStatus status = pict_.Convert(input, output);
        if (status == STATUS_OK) {
            const testing::PictWalk walk = testing::WalkPict(testing::ReadFileBytes(output));
            EXPECT_TRUE(walk.ok) << round << ": " << walk.error;
            std::filesystem::remove(output);
        } else {
            EXPECT_FALSE(std::filesystem::exists(output)) << round;
        }
    }
}

TEST(PictLibraries, TwoCopiesKeepTheirOwnState) {
    // The second library is a copy under another name, with globals of its own.
    ScratchDir dir;
    const std::string copy = dir.File("KVROPICT2.so");
    std::filesystem::copy_file(FilterLibrary::Path("KVROPICT"), copy);
    FilterLibrary first("KVROPICT");
    ASSERT_TRUE(first.loaded());
    const std::string input = dir.File("curves.wmf");
    testing::WriteFileBytes(input, testing::CurvedShapesMetafile());
    ASSERT_EQ(first.Convert(input, dir.File("alone.pct")), STATUS_OK);
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto second = reinterpret_cast<KvrExportFilterProc>(dlsym(handle, "KVREXPORTFILTER"));
    static KvrExportFilterProc gInner;
    static std::string gInnerInput, gInnerOutput;
    gInner = second;
    gInnerInput = input;
    gInnerOutput = dir.File("inner.pct");
    // The copy converts from inside the first one's progress callback.
    FilterOptions options{};
    options.progressEnd = 100;
    options.progressProc = [](uint16_t value) -> int16_t {
        if (value > 50 && gInner) {
            KvrExportFilterProc inner = gInner;
            gInner = nullptr;
            return static_cast<int16_t>(inner(gInnerInput.c_str(), gInnerOutput.c_str(), nullptr));
        }
        return 0;
    };
    ASSERT_EQ(first.Convert(input, dir.File("outer.pct"), &options), STATUS_OK);
    EXPECT_EQ(gInner, nullptr) << "the inner conversion did not run";
    dlclose(handle);
    const auto alone = testing::ReadFileBytes(dir.File("alone.pct"));
    EXPECT_EQ(testing::ReadFileBytes(dir.File("outer.pct")), alone);
    EXPECT_EQ(testing::ReadFileBytes(dir.File("inner.pct")), alone);
}

}  // namespace
}  // namespace kvr
