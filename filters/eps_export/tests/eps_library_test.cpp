// KVROEPS loaded as a host loads it: its entries, names, options, the DOS
// EPS form with its preview, and broken metafiles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/export_checks.h"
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
    // Removes the title up to its line end but leaves the line end, so both texts being compared
    // keep the same number of lines.
    if (title != std::string::npos) text.erase(title, text.find("\r\n", title) - title);
    return text;
}

// Reads a little-endian number. The top byte is widened before the shift, because shifting a value
// of 0x80 or more by 24 would overflow a signed int. The caller has to make sure that four bytes
// are there.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// GoogleTest builds a new fixture for each test, so each one gets its own scratch folder and
// library object.
class EpsLibraryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test calls into a library
    // that did not load.
    void SetUp() override { ASSERT_TRUE(eps_.loaded()) << "cannot load " << FilterLibrary::Path("KVROEPS"); }
    std::string Scene() {
        const std::string path = dir_.File("curves.wmf");
        testing::WriteFileBytes(path, testing::CurvedShapesMetafile());
        return path;
    }
    // Options asking for the preview file of `bytes` bytes.
    FilterOptions PreviewOptions(size_t bytes) {
        std::vector<uint8_t> tiff(bytes);
        // The pattern repeats every 256 bytes, which does not divide the 32767-byte transfer
        // buffer. A buffer skipped or written twice therefore shifts the bytes and shows up in the
        // comparison.
        for (size_t i = 0; i < bytes; ++i) tiff[i] = static_cast<uint8_t>(i * 7 + 3);
        previewFile_ = dir_.File("preview.tif");
        testing::WriteFileBytes(previewFile_, tiff);
        FilterOptions options{};
        // The copy writes no terminator; the zeroed options and the byte held back provide it.
        previewFile_.copy(options.auxPath, sizeof options.auxPath - 1);
        options.flags = OPT_PREVIEW;
        return options;
    }
    FilterLibrary eps_{"KVROEPS"};
    ScratchDir dir_;
    // Kept as a member so that a test can compare the embedded preview with its source.
    std::string previewFile_;
};

TEST_F(EpsLibraryTest, ExportsItsThreeEntriesOnly) {
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEEPS", "WEP"}) EXPECT_NE(eps_.Symbol(entry), nullptr) << entry;
    // The first two are inner functions of the writer, which must stay invisible to a host that
    // looks up names.
    for (const char* hidden : {"WriteEpsFile", "EpsPrintf", "KVRISMYFILE"}) EXPECT_EQ(eps_.Symbol(hidden), nullptr);
}

TEST_F(EpsLibraryTest, ConvertsAndReportsProgressOverTheWholeRange) {
    const std::string output = dir_.File("curves.eps");
    // A part range, 10 to 90, shows that the host's limits are used and not a fixed 0 to 100.
    const testing::ProgressRun run = testing::ConvertReportingProgress(eps_, Scene(), output, 10, 90);
    ASSERT_EQ(run.status, STATUS_OK);
    testing::ExpectProgressOverTheRange(run, 10, 90);
    // Without a preview the file is plain PostScript.
    EXPECT_EQ(testing::ReadFileText(output).rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
}

TEST_F(EpsLibraryTest, EveryConversionReadsAlike) {
    // The page orientation of one conversion does not reach the reading of the next.
    const std::string input = Scene();
    std::string first;
    for (int round = 0; round < 3; ++round) {
        // The name stays the same in each round because the title line contains it; with different
        // names the texts could not be equal.
        const std::string output = dir_.File("again.eps");
        ASSERT_EQ(eps_.Convert(input, output), STATUS_OK);
        const std::string text = testing::ReadFileText(output);
        if (round == 0) first = text;
        EXPECT_EQ(text, first) << round;
    }
}

TEST_F(EpsLibraryTest, UnusableNamesAreRefusedBeforeAnyFileIsOpened) {
    testing::ExpectUnusableNamesRefused(eps_, "KVRSAVEEPS", Scene(), ".eps");
}

TEST_F(EpsLibraryTest, DosEpsHeaderFramesThePostScriptAndThePreview) {
    // 0 bytes, a few, and more than one transfer buffer of 32767 bytes.
    for (size_t size : {size_t{0}, size_t{100}, size_t{100000}}) {
        // Each size gets new options and overwrites the same preview file, which is read back at
        // the end of the round.
        FilterOptions options = PreviewOptions(size);
        const std::string output = dir_.File("dos.eps");
        ASSERT_EQ(eps_.Convert(Scene(), output, &options), STATUS_OK) << size;
        const std::vector<uint8_t> bytes = testing::ReadFileBytes(output);
        ASSERT_GE(bytes.size(), 30u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
                  (std::vector<uint8_t>{0xC5, 0xD0, 0xD3, 0xC6}));
        // The header is 30 bytes long and holds offset and length pairs for PostScript, metafile
        // and TIFF. For a 100-byte preview and L bytes of PostScript, the preview starts at 30 + L
        // and the file ends at 130 + L.
        EXPECT_EQ(U32At(bytes, 4), 30u);
        const uint32_t psLength = U32At(bytes, 8);
        // The metafile pair is zero, since the preview is carried as a TIFF.
        EXPECT_EQ(U32At(bytes, 12), 0u);
        EXPECT_EQ(U32At(bytes, 16), 0u);
        EXPECT_EQ(U32At(bytes, 20), 30u + psLength);
        EXPECT_EQ(U32At(bytes, 24), size);
        // In this format a checksum of 0xFFFF means that none is given.
        EXPECT_EQ(bytes[28], 0xFF);
        EXPECT_EQ(bytes[29], 0xFF);
        ASSERT_EQ(bytes.size(), 30u + psLength + size);
        const std::string postScript(bytes.begin() + 30, bytes.begin() + 30 + psLength);
        EXPECT_EQ(postScript.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
        EXPECT_TRUE(postScript.ends_with("%%EOF\r\n"));
        // The box is patched into a file whose PostScript starts 30 bytes in. A patch placed
        // without counting the header would miss this line.
        EXPECT_NE(postScript.find("%%BoundingBox: 20 40 520 415\r\n"), std::string::npos);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 30 + psLength, bytes.end()),
                  testing::ReadFileBytes(previewFile_));
    }
}

TEST_F(EpsLibraryTest, PreviewOnlyWhenAskedForAndNamed) {
    FilterOptions flagOnly{};
    flagOnly.flags = OPT_PREVIEW;
    FilterOptions nameOnly = PreviewOptions(10);
    // The preview file exists and is named, so only the cleared flag can keep it out.
    nameOnly.flags = 0;
    for (FilterOptions* options : {&flagOnly, &nameOnly}) {
        const std::string output = dir_.File("plain.eps");
        ASSERT_EQ(eps_.Convert(Scene(), output, options), STATUS_OK);
        EXPECT_EQ(testing::ReadFileText(output).rfind("%!PS", 0), 0u);
    }
}

TEST_F(EpsLibraryTest, AFailedPreviewLeavesNoFile) {
    FilterOptions missing = PreviewOptions(10);
    // strcpy does not check the length, so the scratch path has to fit into auxPath with its
    // terminator.
    std::strcpy(missing.auxPath, dir_.File("nothing.tif").c_str());
    // A name that fills the field without its end is read within the field.
    FilterOptions unended = PreviewOptions(10);
    std::memset(unended.auxPath, 'a', sizeof unended.auxPath);
    FilterOptions folder = PreviewOptions(10);
    std::strcpy(folder.auxPath, dir_.path().c_str());
    for (FilterOptions* options : {&missing, &unended, &folder}) {
        const std::string output = dir_.File("failed.eps");
        const FilterStatus status = eps_.Convert(Scene(), output, options);
        // The three names can fail at different steps, such as opening or seeking, so several
        // statuses are accepted. The firm rule is that no output stays behind.
        EXPECT_TRUE(status == STATUS_OPEN_PREVIEW || status == STATUS_SEEK_AUX || status == STATUS_NOT_METAFILE)
            << status;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// A StretchDIBits record of a 4 x 4 run-length (RLE8) bitmap, which the
// reader decodes into a temporary bitmap file.
std::vector<uint8_t> RunLengthBitmapMetafile() {
    std::vector<uint8_t> dib = testing::PackedDib(4, 4, 8);
    // Keeps the 40-byte header and the 256 palette entries of four bytes, 1064 bytes in all, and
    // drops the uncompressed pixels.
    dib.resize(40 + 256 * 4);
    // Each of the four rows is one run of four equal pixels, followed by an end-of-line pair or,
    // after the last, the end-of-bitmap pair.
    const std::vector<uint8_t> encoded = {4, 5, 0, 0, 4, 6, 0, 0, 4, 7, 0, 0, 4, 8, 0, 1};
    dib[16] = 1;  // compression: RLE8
    // The image size field of the header. The 16 encoded bytes fit its low byte, so only that one
    // is set.
    dib[20] = static_cast<uint8_t>(encoded.size());
    dib.insert(dib.end(), encoded.begin(), encoded.end());
    return testing::Metafile(
        {{META_SET_WINDOW_EXT, {100, 100}},
         {META_STRETCH_DIB, testing::WithDib({0x0020, 0x00CC, 0, 4, 4, 0, 0, 40, 40, 10, 10}, dib)}});
}

TEST_F(EpsLibraryTest, BitmapsSpoolToTheTemporaryFolderWhenTheAuxPathNamesThePreview) {
    ScratchDir temporary;
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string savedTmpdir = saved ? saved : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);
    const std::string input = dir_.File("rle.wmf");
    testing::WriteFileBytes(input, RunLengthBitmapMetafile());
    FilterOptions options = PreviewOptions(64);
    const std::string output = dir_.File("rle.eps");
    // The status is only stored here and checked after TMPDIR is restored, so a failing conversion
    // cannot leave the changed variable to later tests.
    const FilterStatus status = eps_.Convert(input, output, &options);
    if (saved) {
        setenv("TMPDIR", savedTmpdir.c_str(), 1);
    } else {
        // A variable that was not set is removed again, which is not the same as leaving it empty.
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(status, STATUS_OK);
    // The first byte of the DOS EPS signature shows that auxPath was still taken as the preview.
    EXPECT_EQ(testing::ReadFileBytes(output)[0], 0xC5);
    // No decoded bitmap may be left in the folder after the conversion.
    EXPECT_TRUE(temporary.Entries().empty());
}

class EpsBrokenInput : public EpsLibraryTest, public ::testing::WithParamInterface<testing::BrokenMetafile> {};

TEST_P(EpsBrokenInput, EndsWithAStatusAndLeavesNoFile) { testing::ExpectBrokenMetafileFails(eps_, GetParam(), ".eps"); }

INSTANTIATE_TEST_SUITE_P(Cases, EpsBrokenInput, ::testing::ValuesIn(testing::BrokenMetafiles()),
                         testing::NamedCases(&testing::BrokenMetafile::what));

TEST_F(EpsLibraryTest, RandomCorruptionsEndWithAStatusAndNeverAHalfFile) {
    // Damaged input may still convert, so success alone is no error, but the file must then be
    // complete. The lambda returns an empty text for a complete file and the complaint otherwise.
    testing::ExpectCorruptionsFailCleanly(
        eps_, testing::CurvedShapesMetafile(), 150, ".eps", [](const std::string& output) {
            return testing::ReadFileText(output).ends_with("%%EOF\r\n") ? "" : "the file does not end with %%EOF";
        });
}

// The writer's state is a global of the library, so two loaded copies stay independent only if
// each has its own instance of it.
TEST(EpsLibraries, TwoCopiesKeepTheirOwnState) {
    // Alike but for the title, which names each file.
    testing::ExpectCopiesKeepTheirOwnState("KVROEPS", ".eps", WithoutTitle);
}

}  // namespace
}  // namespace kvr
