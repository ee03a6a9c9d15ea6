// libwmf reads the builder's metafiles, and the reader check tells a file it
// cannot read from one it can.
#include <gtest/gtest.h>

#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::testing;

TEST(WmfPeer, LibwmfReadsABuiltMetafileWithPenRectangleAndPolyline) {
    std::vector<uint8_t> bytes = WmfBuilder()
                                     .Placeable(0, 0, 1000, 500, 1440)
                                     .ObjectCount(1)
                                     .Record("SetWindowOrg", {0, 0})
                                     .Record("SetWindowExt", {500, 1000})
                                     .Record("CreatePenIndirect", {0, 20, 0, 0x00FF, 0x0000})
                                     .Record("SelectObject", {0})
                                     .Record("Rectangle", {400, 900, 100, 100})
                                     .Record("Polyline", {3, 50, 450, 500, 50, 950, 450})
                                     .Finish();
    ASSERT_TRUE(ListWmf(bytes).problems.empty()) << ListWmf(bytes).Dump();

    ScratchDir scratch;
    WriteFileBytes(scratch.File("built.wmf"), bytes);
    PeerCheck check = WmfReaderCheck(scratch.File("built.wmf"));
    ASSERT_TRUE(check.ok) << check.messages;
    EXPECT_NE(check.output.find("<rect"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("<polyline"), std::string::npos) << check.output;
    // The reader worked on its own copy and left nothing beside the input.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"built.wmf"});
}

TEST(WmfPeer, ReaderCheckFailsOnFilesLibwmfCannotRead) {
    ScratchDir scratch;
    WriteFileText(scratch.File("text.wmf"), "not a metafile at all");
    std::vector<uint8_t> cut = WmfBuilder().Record("Rectangle", {1, 2, 3, 4}).Finish();
    cut.resize(24);
    WriteFileBytes(scratch.File("cut.wmf"), cut);

    for (const char* name : {"text.wmf", "cut.wmf", "missing.wmf"}) {
        PeerCheck check = WmfReaderCheck(scratch.File(name));
        EXPECT_FALSE(check.ok) << name << ": " << check.messages;
        EXPECT_FALSE(check.messages.empty()) << name;
    }
}

// The empty-picture check passes only on a whole metafile that draws
// nothing: not on one that draws, nor on one whose records libwmf cannot
// read.
TEST(WmfPeer, EmptyPictureCheckTellsAnEmptyMetafileFromBrokenOrDrawingOnes) {
    auto start = [] {
        WmfBuilder builder;
        builder.Placeable(0, 0, 1000, 500, 1440).Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {500, 1000});
        return builder;
    };
    std::vector<uint8_t> empty = start().Record("SaveDC", {}).Record("SetBkMode", {1}).Finish();
    std::vector<uint8_t> drawing = start().Record("Rectangle", {400, 900, 100, 100}).Finish();
    std::vector<uint8_t> cut = empty;
    cut.resize(cut.size() - 6);  // no EOF
    std::vector<uint8_t> bizarre = empty;
    bizarre[22 + 18] = 0xFF;  // the first record's size
    bizarre[22 + 19] = 0x70;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool empty;
    };
    ScratchDir scratch;
    for (const Case& c : {Case{"empty", empty, true}, Case{"cut", cut, false}, Case{"bizarre", bizarre, false},
                          Case{"drawing", drawing, false}}) {
        WriteFileBytes(scratch.File(c.name), c.bytes);
        PeerCheck check = WmfEmptyPictureCheck(scratch.File(c.name));
        EXPECT_EQ(check.ok, c.empty) << c.name << ": " << check.messages;
    }
}
