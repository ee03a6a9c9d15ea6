// Previews of DOS EPS files written by epstool and LibreOffice, extracted by
// the filter and read by libtiff and libwmf; the builder's files with both
// previews read by epstool; a drawing without objects read by libwmf.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "ps_test_support.h"

using namespace kvr::testing;
using kvr::ps::testing::DosEps;
using kvr::ps::testing::TestDataFolder;
namespace fs = std::filesystem;

namespace {

// The outcome of one preview run, kept as plain values for comparison; output holds the path of
// the written file, not its contents.
struct Extraction {
    FilterStatus status = 0;
    std::string format;
    std::string output;
};

// Names the output after the input's stem, so both.eps gives both.preview in the scratch folder.
// Two inputs with the same stem in one folder would share an output, which matters to a test that
// compares an earlier result later on.
Extraction ExtractPreview(const FilterLibrary& filter, const ScratchDir& scratch, const std::string& input) {
    Extraction extraction;
    extraction.output = scratch.File(fs::path(input).stem().string() + ".preview");
    FilterOptions options{};
    options.flags = OPT_PREVIEW;
    extraction.status = filter.Convert(input, extraction.output, &options);
    // The length is bounded at four, so a format that fills four characters without a terminator
    // is still read correctly; "TIF" followed by a zero gives three characters.
    extraction.format.assign(options.resultFormat, strnlen(options.resultFormat, 4));
    return extraction;
}

TEST(EpsPreviewPeers, PreviewsOfRealFilesAreReadByTheirReaders) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    struct Case {
        const char* file;
        const char* format;
    };
    for (const Case& c : {Case{"epstool_tiff4.eps", "TIF"}, Case{"epstool_tiffg3.eps", "TIF"},
                          Case{"libreoffice_shapes.eps", "TIF"}, Case{"epstool_wmf.eps", "WMF"}}) {
        const std::string input = TestDataFolder() + "/" + c.file;
        const Extraction extraction = ExtractPreview(filter, scratch, input);
        // A failed ASSERT leaves the whole test, so the remaining files of the table are not tried
        // after it, while a failed EXPECT lets the loop go on.
        ASSERT_EQ(extraction.status, STATUS_OK) << c.file;
        EXPECT_EQ(extraction.format, c.format) << c.file;
        // The reader follows the format the filter reported, not the one in the table; whatever is
        // not "TIF" goes to the metafile reader.
        const PeerCheck read =
            extraction.format == "TIF" ? TiffReaderCheck(extraction.output) : WmfReaderCheck(extraction.output);
        EXPECT_TRUE(read.accepted()) << c.file << ": " << read.messages;
        // The bytes epstool extracts; it sets a 22-byte placeable header
        // before a metafile, the file holds the metafile alone.
        const std::string reference = scratch.File("reference.preview");
        // Each pass reuses the same reference name. Without the removal, a pass in which epstool
        // wrote nothing could be compared with the previous file's preview.
        fs::remove(reference);
        const PeerCheck extracted = EpstoolExtractPreview(input, reference);
        ASSERT_TRUE(extracted.accepted()) << extracted.messages;
        std::vector<uint8_t> expected = ReadFileBytes(reference);
        if (extraction.format == "WMF") {
            // The size check has to come before the erase, since begin() + 22 must not pass the
            // end of the vector.
            ASSERT_GT(expected.size(), 22u);
            expected.erase(expected.begin(), expected.begin() + 22);
        }
        EXPECT_EQ(ReadFileBytes(extraction.output), expected) << c.file;
    }
}

TEST(EpsPreviewPeers, BothPreviewsGiveTheTiff) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    // The two previews come from different files and are joined below with the PostScript of a
    // third, so the TIFF bytes expected at the end are known beforehand.
    const Extraction tiff = ExtractPreview(filter, scratch, TestDataFolder() + "/epstool_tiff4.eps");
    const Extraction wmf = ExtractPreview(filter, scratch, TestDataFolder() + "/epstool_wmf.eps");
    ASSERT_EQ(tiff.status, STATUS_OK);
    ASSERT_EQ(wmf.status, STATUS_OK);
    const std::string postScript = ReadFileText(TestDataFolder() + "/gnuplot_sin.eps");
    const std::string both = scratch.File("both.eps");
    WriteFileBytes(both, DosEps(postScript, ReadFileBytes(wmf.output), ReadFileBytes(tiff.output)));
    const PeerCheck dump = EpstoolDump(both);
    ASSERT_TRUE(dump.accepted()) << dump.messages;
    EXPECT_NE(dump.output.find("DOSEPS"), std::string::npos) << dump.output;

    // This run writes both.preview, which leaves the file behind tiff.output untouched for the
    // byte comparison.
    const Extraction extraction = ExtractPreview(filter, scratch, both);
    ASSERT_EQ(extraction.status, STATUS_OK);
    EXPECT_EQ(extraction.format, "TIF");
    EXPECT_EQ(ReadFileBytes(extraction.output), ReadFileBytes(tiff.output));
    EXPECT_TRUE(TiffReaderCheck(extraction.output).accepted());
}

TEST(EpsPreviewPeers, ADrawingWithoutObjectsIsAMetafileLibwmfReads) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::string input = scratch.File("empty.eps");
    // The program only defines a name and paints nothing, and Convert gets no preview option, so
    // the output is the drawing itself.
    WriteFileText(input, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 100\n/x 1 def\n");
    ASSERT_EQ(filter.Convert(input, scratch.File("empty.wmf")), STATUS_OK);
    const PeerCheck read = WmfEmptyPictureCheck(scratch.File("empty.wmf"));
    EXPECT_TRUE(read.accepted()) << read.messages;
}

}  // namespace
