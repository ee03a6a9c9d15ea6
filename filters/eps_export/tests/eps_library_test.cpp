// KVROEPS loaded as a host loads it: its entries, names, options, the DOS
// EPS form with its preview, and broken metafiles.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

// The text of a file without its title line, which names the file.
std::string WithoutTitle(const std::string& path) {
    std::string text = testing::ReadFileText(path);
    const size_t title = text.find("%%Title:");
    if (title != std::string::npos) text.erase(title, text.find("\r\n", title) - title);
    return text;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

class EpsLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(eps_.loaded()) << "cannot load " << FilterLibrary::Path("KVROEPS"); }
    std::string Scene() {
        const std::string path = dir_.File("curves.wmf");
        testing::WriteFileBytes(path, testing::CurvedShapesMetafile());
        return path;
    }
    // Options asking for the preview file of `bytes` bytes.
    FilterOptions PreviewOptions(size_t bytes) {
        std::vector<uint8_t> tiff(bytes);
        for (size_t i = 0; i < bytes; ++i) tiff[i] = static_cast<uint8_t>(i * 7 + 3);
        previewFile_ = dir_.File("preview.tif");
        testing::WriteFileBytes(previewFile_, tiff);
        FilterOptions options{};
        previewFile_.copy(options.auxPath, sizeof options.auxPath - 1);
        options.flags = OPT_PREVIEW;
        return options;
    }
    FilterLibrary eps_{"KVROEPS"};
    ScratchDir dir_;
    std::string previewFile_;
};

TEST_F(EpsLibraryTest, ExportsItsThreeEntriesOnly) {
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEEPS", "WEP"}) EXPECT_NE(eps_.Symbol(entry), nullptr) << entry;
    for (const char* hidden : {"WriteEpsFile", "EpsPrintf", "KVRISMYFILE"}) EXPECT_EQ(eps_.Symbol(hidden), nullptr);
}

TEST_F(EpsLibraryTest, ConvertsAndReportsProgressOverTheWholeRange) {
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        return 0;
    };
    options.progressStart = 10;
    options.progressEnd = 90;
    const std::string output = dir_.File("curves.eps");
    ASSERT_EQ(eps_.Convert(Scene(), output, &options), STATUS_OK);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 90);
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i - 1], reported[i]);
    for (uint16_t value : reported) EXPECT_GE(value, 10);
    // Without a preview the file is plain PostScript.
    EXPECT_EQ(testing::ReadFileText(output).rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
}

TEST_F(EpsLibraryTest, EveryConversionReadsAlike) {
    // The page orientation of one conversion does not reach the reading of the next.
    const std::string input = Scene();
    std::string first;
    for (int round = 0; round < 3; ++round) {
        const std::string output = dir_.File("again.eps");
        ASSERT_EQ(eps_.Convert(input, output), STATUS_OK);
        const std::string text = testing::ReadFileText(output);
        if (round == 0) first = text;
        EXPECT_EQ(text, first) << round;
    }
}

TEST_F(EpsLibraryTest, UnusableNamesAreRefusedBeforeAnyFileIsOpened) {
    const auto save = eps_.Entry<KvrExportFilterProc>("KVRSAVEEPS");
    const std::string input = Scene();
    const std::string output = dir_.File("out.eps");
    const char badDescriptor[4] = {0, 'x', 0, 0};
    EXPECT_EQ(save(nullptr, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), nullptr, nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(save(badDescriptor, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(dir_.File("missing.wmf").c_str(), output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), dir_.File("no/such/folder.eps").c_str(), nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(EpsLibraryTest, DosEpsHeaderFramesThePostScriptAndThePreview) {
    // 0 bytes, a few, and more than one transfer buffer of 32767 bytes.
    for (size_t size : {size_t{0}, size_t{100}, size_t{100000}}) {
        FilterOptions options = PreviewOptions(size);
        const std::string output = dir_.File("dos.eps");
        ASSERT_EQ(eps_.Convert(Scene(), output, &options), STATUS_OK) << size;
        const std::vector<uint8_t> bytes = testing::ReadFileBytes(output);
        ASSERT_GE(bytes.size(), 30u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0xC5, 0xD0, 0xD3, 0xC6}));
        EXPECT_EQ(U32At(bytes, 4), 30u);
        const uint32_t psLength = U32At(bytes, 8);
        EXPECT_EQ(U32At(bytes, 12), 0u);
        EXPECT_EQ(U32At(bytes, 16), 0u);
        EXPECT_EQ(U32At(bytes, 20), 30u + psLength);
        EXPECT_EQ(U32At(bytes, 24), size);
        EXPECT_EQ(bytes[28], 0xFF);
        EXPECT_EQ(bytes[29], 0xFF);
        ASSERT_EQ(bytes.size(), 30u + psLength + size);
        const std::string postScript(bytes.begin() + 30, bytes.begin() + 30 + psLength);
        EXPECT_EQ(postScript.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
        EXPECT_TRUE(postScript.ends_with("%%EOF\r\n"));
        EXPECT_NE(postScript.find("%%BoundingBox: 20 40 520 415\r\n"), std::string::npos);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 30 + psLength, bytes.end()), testing::ReadFileBytes(previewFile_));
    }
}

TEST_F(EpsLibraryTest, PreviewOnlyWhenAskedForAndNamed) {
    FilterOptions flagOnly{};
    flagOnly.flags = OPT_PREVIEW;
    FilterOptions nameOnly = PreviewOptions(10);
    nameOnly.flags = 0;
    for (FilterOptions* options : {&flagOnly, &nameOnly}) {
        const std::string output = dir_.File("plain.eps");
        ASSERT_EQ(eps_.Convert(Scene(), output, options), STATUS_OK);
        EXPECT_EQ(testing::ReadFileText(output).rfind("%!PS", 0), 0u);
    }
}

TEST_F(EpsLibraryTest, AFailedPreviewLeavesNoFile) {
    FilterOptions missing = PreviewOptions(10);
    std::strcpy(missing.auxPath, dir_.File("nothing.tif").c_str());
    // A name that fills the field without its end is read within the field.
    FilterOptions unended = PreviewOptions(10);
    std::memset(unended.auxPath, 'a', sizeof unended.auxPath);
    FilterOptions folder = PreviewOptions(10);
    std::strcpy(folder.auxPath, dir_.path().c_str());
    for (FilterOptions* options : {&missing, &unended, &folder}) {
        const std::string output = dir_.File("failed.eps");
        const FilterStatus status = eps_.Convert(Scene(), output, options);
        EXPECT_TRUE(status == STATUS_OPEN_PREVIEW || status == STATUS_SEEK_AUX || status == STATUS_NOT_METAFILE)
            << status;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// A StretchDIBits record of a 4 x 4 run-length (RLE8) bitmap, which the
// reader decodes into a temporary bitmap file.
std::vector<uint8_t> RunLengthBitmapMetafile() {
    std::vector<uint8_t> dib = testing::PackedDib(4, 4, 8);
    dib.resize(40 + 256 * 4);
    const std::vector<uint8_t> encoded = {4, 5, 0, 0, 4, 6, 0, 0, 4, 7, 0, 0, 4, 8, 0, 1};
    dib[16] = 1;  // compression: RLE8
    dib[20] = static_cast<uint8_t>(encoded.size());
    dib.insert(dib.end(), encoded.begin(), encoded.end());
    return testing::Metafile({{META_SET_WINDOW_EXT, {100, 100}},
                              {META_STRETCH_DIB, testing::WithDib({0x0020, 0x00CC, 0, 4, 4, 0, 0, 40, 40, 10, 10}, dib)}});
}

TEST_F(EpsLibraryTest, BitmapsSpoolToTheTemporaryFolderWhenTheAuxPathNamesThePreview) {
    ScratchDir temporary;
    const char* saved = std::getenv("TMPDIR");
    const std::string savedTmpdir = saved ? saved : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);
    const std::string input = dir_.File("rle.wmf");
    testing::WriteFileBytes(input, RunLengthBitmapMetafile());
    FilterOptions options = PreviewOptions(64);
    const std::string output = dir_.File("rle.eps");
    const FilterStatus status = eps_.Convert(input, output, &options);
    if (saved) {
        setenv("TMPDIR", savedTmpdir.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(status, STATUS_OK);
    EXPECT_EQ(testing::ReadFileBytes(output)[0], 0xC5);
    EXPECT_TRUE(temporary.Entries().empty());
}

struct BrokenInput {
    const char* what;
    std::vector<uint8_t> (*bytes)();
    FilterStatus status;
};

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
    {"font record cut short",
     [] { return testing::Metafile({{META_SET_WINDOW_EXT, {100, 100}}, {META_CREATE_FONT_INDIRECT, {-12, 0}}}); },
     STATUS_BAD_FORMAT},
};

class EpsBrokenInput : public EpsLibraryTest, public ::testing::WithParamInterface<BrokenInput> {};

TEST_P(EpsBrokenInput, EndsWithAStatusAndLeavesNoFile) {
    const BrokenInput& c = GetParam();
    const std::string input = dir_.File("broken.wmf");
    testing::WriteFileBytes(input, c.bytes());
    ScratchDir aux;
    FilterOptions options = testing::OptionsWithAuxPath(aux.path().string());
    const std::string output = dir_.File("broken.eps");
    EXPECT_EQ(eps_.Convert(input, output, &options), c.status);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(aux.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EpsBrokenInput, ::testing::ValuesIn(kBrokenInputs),
                         testing::NamedCases(&BrokenInput::what));

TEST_F(EpsLibraryTest, RandomCorruptionsEndWithAStatusAndNeverAHalfFile) {
    const std::vector<uint8_t> good = testing::CurvedShapesMetafile();
    uint32_t seed = 4321;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 150; ++round) {
        std::vector<uint8_t> bytes = good;
        for (int k = 0; k < 4; ++k) bytes[(next() >> 8) % bytes.size()] = static_cast<uint8_t>(next() >> 16);
        const std::string input = dir_.File("r.wmf");
        testing::WriteFileBytes(input, bytes);
        const std::string output = dir_.File("r.eps");
        const FilterStatus status = eps_.Convert(input, output);
        if (status == STATUS_OK) {
            EXPECT_TRUE(testing::ReadFileText(output).ends_with("%%EOF\r\n")) << round;
            std::filesystem::remove(output);
        } else {
            EXPECT_FALSE(std::filesystem::exists(output)) << round;
        }
    }
}

TEST(EpsLibraries, TwoCopiesKeepTheirOwnState) {
    // The second library is a copy under another name, with globals of its own.
    ScratchDir dir;
    const std::string copy = dir.File("KVROEPS2.so");
    std::filesystem::copy_file(FilterLibrary::Path("KVROEPS"), copy);
    FilterLibrary first("KVROEPS");
    ASSERT_TRUE(first.loaded());
    const std::string input = dir.File("curves.wmf");
    testing::WriteFileBytes(input, testing::CurvedShapesMetafile());
    ASSERT_EQ(first.Convert(input, dir.File("alone.eps")), STATUS_OK);
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    static KvrExportFilterProc gInner;
    static std::string gInnerInput, gInnerOutput;
    gInner = reinterpret_cast<KvrExportFilterProc>(dlsym(handle, "KVREXPORTFILTER"));
    gInnerInput = input;
    gInnerOutput = dir.File("inner.eps");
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
    ASSERT_EQ(first.Convert(input, dir.File("outer.eps"), &options), STATUS_OK);
    dlclose(handle);
    EXPECT_EQ(WithoutTitle(dir.File("outer.eps")), WithoutTitle(dir.File("alone.eps")));
    EXPECT_EQ(WithoutTitle(dir.File("inner.eps")), WithoutTitle(dir.File("alone.eps")));
}

}  // namespace
}  // namespace kvr
