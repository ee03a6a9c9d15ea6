// Whole conversions: metafiles written by real programs and crafted ones
// become drawings the DRW reader takes whole, with the metafile's geometry,
// colours and size; broken metafiles end with a status and leave nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/drw_export/mgx_writer.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "mgx_test_support.h"

namespace kvr::mgx {
namespace {

using drw::DrwBox;
using drw::DrwKind;
using testing::AllSymbols;
using testing::MgxFixture;
using testing::Written;
using Bytes = std::vector<uint8_t>;

std::vector<std::string> RealMetafiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/filters/dxf_export/tests/testdata", "/exportmodel/tests/testdata"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KVR_SOURCE_DIR) + folder)) {
            if (entry.path().extension() == ".wmf") files.push_back(entry.path().string());
        }
    }
    // A directory iterator gives its entries in no fixed order. Sorting makes the runs, and the
    // file named by a first failure, the same on different machines.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(MgxMetafiles, RealProgramsMetafilesBecomeWholeDrawings) {
    const auto files = RealMetafiles();
    // Without this lower bound a moved or emptied test folder would leave the loop with nothing to
    // do and the test would pass.
    ASSERT_GE(files.size(), 6u);
    for (const std::string& file : files) {
        MgxFixture fixture;
        const Written written = fixture.Convert(kvr::testing::ReadFileBytes(file));
        ASSERT_EQ(written.status, STATUS_OK) << file;
        ASSERT_EQ(written.read.status, STATUS_OK) << file;
        const auto symbols = AllSymbols(written.read.drawing.symbols);
        // One symbol is the background rectangle, so more than two means that at least two came
        // from the metafile itself.
        EXPECT_GT(symbols.size(), 2u) << file;
        for (const drw::DrwSymbol* symbol : symbols) {
            if (drw::IsPointKind(symbol->block.kind())) {
                EXPECT_FALSE(symbol->points.empty()) << file;
            }
            if (symbol->block.kind() == static_cast<uint8_t>(DrwKind::Label)) {
                EXPECT_TRUE(symbol->text.has_value()) << file;
            }
        }
        EXPECT_GT(*written.read.drawing.resolution, 0) << file;
    }
}

// A placeable metafile of 1000 units per inch: a red rectangle with a blue
// pen, a green ellipse, a line, a polygon and a text.
Bytes CraftedMetafile() {
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 2000, 1000, 1000).ObjectCount(4);
    // These records store y before x, so {1000, 2000} is a window 2000 wide and 1000 high, the
    // same size as the placeable frame. The move and line records below follow that order too,
    // whereas the polygon lists x before y.
    wmf.Record(META_SET_WINDOW_ORG, {0, 0}).Record(META_SET_WINDOW_EXT, {1000, 2000});
    wmf.Record(META_CREATE_PEN_INDIRECT, {0, 3, 0, 0x0000, 0x00FF});  // solid, width 3, blue
    wmf.Record(META_SELECT_OBJECT, {0});
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0x0000, 0});  // solid red
    // Objects are numbered by the first free slot in order of creation: the pen is 0, the red
    // brush 1 and the green brush 2. Moving a create record therefore changes the indexes of the
    // selects after it.
    wmf.Record(META_SELECT_OBJECT, {1});
    wmf.Record(META_RECTANGLE, {400, 600, 100, 100});                // bottom, right, top, left
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {0, 0xFF00, 0x0000, 0});  // solid green
    wmf.Record(META_SELECT_OBJECT, {2});
    wmf.Record(META_ELLIPSE, {900, 1900, 500, 1100});
    wmf.Record(META_MOVE_TO, {800, 100});
    wmf.Record(META_LINE_TO, {950, 900});
    wmf.Record(META_POLYGON, {3, 700, 500, 900, 500, 800, 700});
    // The text record is the length 5, the characters two to a word with the low byte first and a
    // zero filling up the odd one, then y 50 and x 1200.
    wmf.Record(META_TEXT_OUT, {5, 'H' | 'e' << 8, 'l' | 'l' << 8, 'o', 50, 1200});
    return wmf.Finish();
}

TEST(MgxMetafiles, ACraftedMetafileKeepsItsShapesColoursAndResolution) {
    MgxFixture fixture;
    const Written written = fixture.Convert(CraftedMetafile());
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_EQ(written.read.status, STATUS_OK);
    EXPECT_EQ(written.read.drawing.resolution, 1000);
    const auto symbols = AllSymbols(written.read.drawing.symbols);
    std::vector<uint8_t> kinds;
    // The loop starts at 1 to pass over the background. Checking the whole list of kinds with
    // ASSERT also guarantees that the indexes 1 to 5 used below exist.
    for (size_t i = 1; i < symbols.size(); ++i) kinds.push_back(symbols[i]->block.kind());
    ASSERT_EQ(kinds, (std::vector<uint8_t>{10, 13, 6, 1, 5}));  // rectangle, chord, line, polygon, label
    const drw::SymbolBlock& rectangle = symbols[1]->block;
    EXPECT_EQ(rectangle.box(), (DrwBox{100, 100, 600, 400}));
    // Colours are COLORREFs with red in the lowest byte: the brush's words 0x00FF and 0x0000 make
    // 0x000000FF, and the pen's 0x0000 and 0x00FF make 0x00FF0000, which is blue.
    EXPECT_EQ(rectangle.fcolor(), 0x000000FFu);
    EXPECT_EQ(rectangle.color(), 0x00FF0000u);
    EXPECT_EQ(rectangle.penWidth(), 3);
    EXPECT_EQ(symbols[2]->block.fcolor(), 0x0000FF00u);
    EXPECT_EQ(symbols[2]->block.box(), (DrwBox{1100, 500, 1900, 900}));
    EXPECT_EQ(symbols[4]->points.size(), 3u);
    EXPECT_EQ(symbols[5]->text, "Hello");
}

// With no brush chosen a figure keeps its pen: the default brush must not
// take the outline away (a ring in a blue pen came back invisible).
TEST(MgxMetafiles, AFigureWithoutAChosenBrushKeepsItsPen) {
    MgxFixture fixture;
    const Written written = fixture.Convert(kvr::testing::Metafile({
        {META_CREATE_PEN_INDIRECT, {0, 2, 0, 0x00FF, 0}},
        {META_SELECT_OBJECT, {0}},
        {META_POLYGON, {3, 10, 10, 90, 10, 50, 80}},
    }));
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_EQ(written.read.status, STATUS_OK);
    const auto symbols = AllSymbols(written.read.drawing.symbols);
    ASSERT_FALSE(symbols.empty());
    const drw::SymbolBlock& polygon = symbols.back()->block;
    // Only the low four bits tell the pen style; the stored byte carries further bits above them,
    // so both sides are masked before they are compared.
    EXPECT_NE(polygon.penStyle() & 0x0F, drw::kNoPen & 0x0F);
    EXPECT_EQ(polygon.color(), 0x000000FFu);
}

TEST(MgxMetafiles, AMetafileWithoutPlaceableHeaderCountsInPixels) {
    MgxFixture fixture;
    const Written written = fixture.Convert(
        kvr::testing::Metafile({{META_SET_WINDOW_EXT, {100, 100}}, {META_RECTANGLE, {50, 50, 10, 10}}}));
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(written.read.drawing.resolution, SCREEN_UNITS_PER_INCH);
}

TEST(MgxMetafiles, BrokenMetafilesEndWithAStatusAndLeaveNoDrawing) {
    const Bytes scene = kvr::testing::CurvedShapesMetafile();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The two cut cases come from a sound metafile, so the cut alone makes them fail: one ends
    // after 30 bytes, the other lacks its last 40.
    const Case cases[] = {
        {"empty", {}},
        {"not a metafile", Bytes(64, 'x')},
        {"header cut short", Bytes(scene.begin(), scene.begin() + 30)},
        {"records cut short", Bytes(scene.begin(), scene.end() - 40)},
    };
    for (const Case& c : cases) {
        MgxFixture fixture;
        const Written written = fixture.Convert(c.bytes);
        EXPECT_NE(written.status, STATUS_OK) << c.what;
        EXPECT_FALSE(written.exists) << c.what;
        // The whole folder has to be empty, not just free of the drawing, so a partial file left
        // under another name is caught as well.
        EXPECT_TRUE(fixture.scratch.Entries().empty()) << c.what;
    }
}

TEST(MgxMetafiles, AnOutputThatCannotBeWrittenIsAWriteFailure) {
    MgxFixture fixture;
    const std::string input = fixture.scratch.File("in.wmf");
    kvr::testing::WriteFileBytes(input, kvr::testing::CurvedShapesMetafile());
    // On Linux /dev/full can be opened but refuses writes as a full disk does. With a sound input
    // the failure can then only arise while the output is written, after the conversion has
    // started.
    EXPECT_EQ(RunExportFilter(input.c_str(), "/dev/full", nullptr, SaveMgx), STATUS_WRITE);
}

}  // namespace
}  // namespace kvr::mgx
