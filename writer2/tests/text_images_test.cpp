// Labels, text runs, bitmaps and comments of the second-version writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kvr/testing/byte_builder.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/writer.h"
#include "writer2_fixture.h"

namespace kvr::writer2test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::testing::TrueTypeSetting;
using kvr::testing::WmfRecord;

// The drawing's font records (after the prolog's), as their 50 bytes.
std::vector<std::vector<uint8_t>> Fonts(const Written& w) {
    // Each entry is a whole font description: 18 bytes of numbers and flags, then 32 for the face
    // name. The offsets used in the tests below count from its start.
    std::vector<std::vector<uint8_t>> fonts;
    for (const WmfRecord& r : w.Drawing())
        if (r.function == META_CREATE_FONT_INDIRECT) fonts.push_back(r.Bytes(0, 50));
    return fonts;
}
// The height is a signed little-endian word, so the cast is needed to bring back a negative value.
int16_t FontHeight(const std::vector<uint8_t>& font) { return static_cast<int16_t>(font[0] | font[1] << 8); }
// The face name follows five words and eight single bytes, 18 in all. It is read up to its
// terminating zero, which has to be there.
std::string FontFace(const std::vector<uint8_t>& font) { return reinterpret_cast<const char*>(&font[18]); }

// The font callback is a plain function and can carry no state, so it leaves its calls here. Each
// case has to clear the vector before it writes.
std::vector<std::string> gFaces;
int16_t RecordFace(uint16_t code, uint16_t, void* data) {
    gFaces.push_back(std::to_string(code) + ":" + static_cast<const char*>(data));
    return 0;
}

// A face given by the label is used as it is; without one, the TrueType setting decides between
// Arial and system, and the character set, precision and family follow that choice.
TEST(Writer2Labels, FontFromTheLabelAndTheTrueTypeSwitch) {
    struct Case {
        const char* name;
        int trueType;
        bool face;  // the builder's "Arial", or none
        const char* expectedFace;
        uint8_t charSet, pitchAndFamily, outPrecision;
    };
    const Case cases[] = {
        {"TrueType, no face", 1, false, "Arial", 0, 0x34, 4},
        {"no TrueType, no face", 0, false, "system", 255, 0x30, 0},
        {"TrueType, Arial", 1, true, "Arial", 0, 0x34, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before the list is written, since the writer's choice of font depends
        // on it.
        TrueTypeSetting setting(c.trueType);
        ScratchDir scratch;
        ShapeListBuilder b;
        b.Label("AB", 10, 20).CharSize(0, 6);  // height 0: a font of height 8
        // Empties the optional itself, so the label has no face name at all, which is not the same
        // as having an empty one.
        if (!c.face) b.Last().faceName.reset();
        FilterOptions options = ZeroOptions();
        options.flags = OPT_KEEP_COMMENTS;
        options.fontProc = RecordFace;
        gFaces.clear();
        Written w = WriteList(scratch, "font", b.Build(), {&options});
        ASSERT_EQ(w.status, STATUS_OK);
        const auto fonts = Fonts(w);
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(FontHeight(fonts[0]), 8);
        EXPECT_EQ(FontFace(fonts[0]), c.expectedFace);
        // Byte 13 is the character set, 14 the output precision and 17 the pitch and family.
        EXPECT_EQ(fonts[0][13], c.charSet);
        EXPECT_EQ(fonts[0][14], c.outPrecision);
        EXPECT_EQ(fonts[0][17], c.pitchAndFamily);
        // The callback is called once, with the face finally chosen, even where the label named
        // none.
        EXPECT_EQ(gFaces, (std::vector<std::string>{std::string("0:") + c.expectedFace}));
    }
}

TEST(Writer2Labels, AnOddTextIsPaddedWith0xFF) {
    ScratchDir scratch;
    Written w = WriteList(scratch, "odd", ShapeListBuilder().Label("ABC", 10, 20).Build());
    ASSERT_EQ(w.status, STATUS_OK);
    const std::vector<const WmfRecord*> texts = w.With(META_TEXT_OUT);
    ASSERT_EQ(texts.size(), 1u);
    // Three words of size and function, one of count, two of text and two of position.
    EXPECT_EQ(texts[0]->sizeWords, 8u);  // 6 + (3 + 1) / 2
    // The count is that of the text alone; the padding byte is not part of it.
    EXPECT_EQ(texts[0]->U16(0), 3);
    EXPECT_EQ(texts[0]->Bytes(2, 4), (std::vector<uint8_t>{'A', 'B', 'C', 0xFF}));
    // The position comes after the text, so its place depends on the length: one word of count and
    // two of text put y at word 3. A text of two characters has it at word 2.
    EXPECT_EQ(texts[0]->S16(3), 20);  // y, then x
    EXPECT_EQ(texts[0]->S16(4), 10);
}

TEST(Writer2Labels, ARotatedCentredLabelIsWrittenLeftAlignedFromItsBoxCorner) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Label("AB", 100, 100).CharSize(10, 10).Rotation(450);
    b.Last().alignment = 5;
    Written w = WriteList(scratch, "rotated", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_EQ(w.With(META_SET_TEXT_ALIGN).size(), 1u);
    // Alignment 0 is written although the label asks for 5: the writer has already worked the
    // centring into the position, and aligning again would move the text twice.
    EXPECT_EQ(w.With(META_SET_TEXT_ALIGN)[0]->U16(0), 0);
    // w' = trunc(20 cos + 10 sin) = 21, h' = trunc(10 cos - 20 sin) = -7:
    // x 90 .. 110, y 97 .. 103; the point is the corner (110, 103).
    const WmfRecord* text = w.With(META_TEXT_OUT).at(0);
    EXPECT_EQ(text->S16(2), 103);
    EXPECT_EQ(text->S16(3), 110);
    const auto fonts = Fonts(w);
    ASSERT_EQ(fonts.size(), 1u);
    // Only the low byte is compared: 450 is 0x01C2, so byte 4 holds 0xC2.
    EXPECT_EQ(fonts[0][4], 450 & 0xFF);  // escapement
}

TEST(Writer2Labels, ALongLabelsExtentIsClampedNotWrapped) {
    struct Case {
        size_t characters;
        int16_t width;
        uint16_t written;  // the TextOut count: one word
    };
    // 5000 x 8 = 40000 wrapped to 16 bits before; 70000 x 32767 passes 32 bits.
    for (const Case& c : {Case{5000, 8, 5000}, Case{70000, 32767, 65535}}) {
        SCOPED_TRACE(c.characters);
        ScratchDir scratch;
        ShapeListBuilder b;
        b.Label(std::string(c.characters, 'x'), 0, 0).CharSize(12, c.width);
        FilterOptions options = ZeroOptions();
        // The extents are read from the placeable header below, which is there only if this flag
        // asks for it.
        options.flags = OPT_PLACEABLE_HEADER;
        Written w = WriteList(scratch, "long", b.Build(), {&options});
        ASSERT_EQ(w.status, STATUS_OK);
        EXPECT_EQ(StructureProblems(w), "");
        const PlaceableHeader& p = *w.listing.placeable;
        EXPECT_EQ(p.left, 0);
        // The label starts at x 0, so its right edge is its width, held at the largest 16-bit
        // coordinate.
        EXPECT_EQ(p.right, 32767);
        // A count of 70000 cut to 16 bits would be 4464; 65535 shows that it was limited instead.
        EXPECT_EQ(w.With(META_TEXT_OUT).at(0)->U16(0), c.written);
    }
}

// A text-run block with one run whose stream sets a colour and holds one
// string at (3, 4) from the run's offset (5, 6).
TextRuns OneStringRuns(const std::string& text) {
    TextRuns runs;
    kvr::testing::LittleEndianBuilder block;
    // The block comes to 45 bytes, 14 from this line and 31 from the next. The 12 and 16 are the
    // character width and height, from which the test expects font sizes of 9 and 12.
    block.Zeros(4).S16(0).U8(0).U8(LABEL_BOLD).S16(12).S16(16).U16(1);
    block.Zeros(15).S16(5).S16(6).Zeros(4).U16(1).Zeros(6);
    runs.block = block.Take();
    kvr::testing::LittleEndianBuilder stream;
    // The colour is stored as blue, green, red. The string's position follows, then its length in
    // 16 bits, so a text must stay below 65536 characters; the zero after the text is not counted.
    stream.Bytes({6, 3, 0, 0x10, 0x20, 0x30, 4}).U16(0).S16(3).S16(4).Zeros(8).U16(static_cast<uint16_t>(text.size()));
    stream.Text(text).U8(0);
    runs.streams.push_back(stream.Take());
    return runs;
}

TEST(Writer2Text, TextRunsWriteTheirStringsWithFontAndColour) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Object(KIND_TEXT).Origin(100, 200);
    b.Last().runs = OneStringRuns("Hi!");
    b.Last().penStyle = 2;  // right-aligned strings
    Written w = WriteList(scratch, "text", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(w), "");
    // The whole sequence is compared because the checks below pick records by position: colour at
    // 0, alignment at 1, font at 4 and text at 6.
    EXPECT_EQ(w.DrawingFunctions(),
              ThenFinish({META_SET_TEXT_COLOR, META_SET_TEXT_ALIGN, META_SELECT_OBJECT, META_DELETE_OBJECT,
                          META_CREATE_FONT_INDIRECT, META_SELECT_OBJECT, META_TEXT_OUT}));
    const std::vector<WmfRecord> d = w.Drawing();
    // In the record red is the lowest byte, so the stream's 0x10, 0x20, 0x30 read as one number
    // from the top down.
    EXPECT_EQ(d[0].U32(0), 0x00102030u);  // blue 0x10, green 0x20, red 0x30
    EXPECT_EQ(d[1].U16(0), 2);
    const std::vector<uint8_t> font = d[4].Bytes(0, 50);
    EXPECT_EQ(FontHeight(font), 12);  // 3/4 of 16
    EXPECT_EQ(font[2], 9);            // 3/4 of 12
    // Weight 700 is bold and comes from LABEL_BOLD in the block.
    EXPECT_EQ(font[8] | font[9] << 8, 700);
    EXPECT_EQ(d[6].Bytes(2, 4), (std::vector<uint8_t>{'H', 'i', '!', 0xFF}));
    EXPECT_EQ(d[6].S16(3), 210);  // y: 200 + 6 + 4
    EXPECT_EQ(d[6].S16(4), 108);  // x: 100 + 5 + 3
}

TEST(Writer2Text, ABlockShortOfItsRunsIsRefused) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Object(KIND_TEXT);
    b.Last().runs = OneStringRuns("Hi");
    // Of the block's 45 bytes 30 remain, which ends it inside the run's x offset. The stream is
    // left whole, so the refusal is due to the block alone.
    b.Last().runs.block.resize(30);
    EXPECT_EQ(WriteList(scratch, "short", b.Build()).status, STATUS_BAD_FORMAT);
}

// Repeats on the object what the bitmap's own header says, with the whole bitmap as source. The
// values must agree with the PackedDib call they go with.
void SetBitmap(ShapeObject& o, uint16_t bits, int16_t width, int16_t height) {
    o.bitCount = bits;
    o.pixelWidth = width;
    o.pixelHeight = height;
    o.sourceRect = {0, 0, width, height};
    o.rasterOp = 0x00CC0020;
}

TEST(Writer2Bitmaps, TrueColourWithoutPaletteAndMonochromeWithOne) {
    ScratchDir scratch;
    ShapeListBuilder b;
    // Two pixels of 3 bytes make 6, padded to a row of 8. The destination's edges are inclusive,
    // so 0 to 99 and 0 to 49 are 100 by 50.
    b.Bitmap(PackedDib(24, 2, 2, 0, 8), {0, 0, 99, 49});
    SetBitmap(b.Last(), 24, 2, 2);
    Written colour = WriteList(scratch, "colour", b.Build());
    ASSERT_EQ(colour.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(colour), "") << colour.listing.Dump();
    EXPECT_EQ(colour.DrawingFunctions(),
              ThenFinish({META_SAVE_DC, META_SET_STRETCH_BLT_MODE, META_STRETCH_DIB, META_RESTORE_DC}));
    const WmfRecord* stretch = colour.With(META_STRETCH_DIB).at(0);
    EXPECT_EQ(stretch->U16(2), 0);  // usage: DIB_RGB_COLORS
    // Height comes before width in the record.
    EXPECT_EQ((std::vector<int16_t>{stretch->S16(7), stretch->S16(8)}), (std::vector<int16_t>{50, 100}));
    // Six objects without a palette; the monochrome file below has seven, the palette being one
    // more.
    EXPECT_EQ(colour.listing.header.objectCount, 6);

    b.Bitmap(PackedDib(1, 8, 2, 2, 4), {0, 0, 7, 1});
    SetBitmap(b.Last(), 1, 8, 2);
    Written mono = WriteList(scratch, "mono", b.Build());
    ASSERT_EQ(mono.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(mono), "") << mono.listing.Dump();
    // Word 0 of a palette record is its version and word 1 its number of entries, here the
    // bitmap's two colours.
    EXPECT_EQ(mono.With(META_CREATE_PALETTE).at(0)->U16(1), 2);
    EXPECT_EQ(mono.With(META_SET_STRETCH_BLT_MODE).at(0)->U16(0), 1);
    EXPECT_EQ(mono.With(META_STRETCH_DIB).at(0)->U16(2), 0);
    EXPECT_EQ(mono.listing.header.objectCount, 7);
}

TEST(Writer2Bitmaps, TemporaryFilesAreCopiedAndRemoved) {
    ScratchDir scratch;
    std::vector<uint8_t> file;
    {
        kvr::testing::LittleEndianBuilder b;
        const std::vector<uint8_t> dib = PackedDib(8, 300, 200, 256, 300);
        // The file header has 14 bytes: signature, file size, a reserved field and the offset of
        // the pixels. That offset is 14 + 40 + 256 * 4 = 1078.
        b.U16(0x4D42).U32(14 + static_cast<uint32_t>(dib.size())).U32(0).U32(14 + 40 + 1024).Bytes(dib);
        file = b.Take();
    }
    const std::string path = scratch.File("KVRbits.bmp");
    kvr::testing::WriteFileBytes(path, file);
    ShapeListBuilder b;
    b.BitmapFile(path, {0, 0, 299, 199});
    SetBitmap(b.Last(), 8, 300, 200);
    Written w = WriteList(scratch, "file", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
    // The writer removes the file it has copied, so the rows below are compared with the bytes
    // kept in memory.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The rows, copied through the transfer buffer in pieces, arrive whole.
    const WmfRecord* stretch = w.With(META_STRETCH_DIB).at(0);
    // The bitmap starts after 11 words of parameters, 22 bytes, and its rows after a further 40
    // bytes of header and 1024 of colours. The rows are the last 60000 bytes of the source file.
    EXPECT_EQ(stretch->Bytes(22 + 40 + 1024, 300 * 200), std::vector<uint8_t>(file.end() - 300 * 200, file.end()));

    ShapeListBuilder missing;
    // This file is never created, so opening it fails and the write ends with a status of its own.
    missing.BitmapFile(scratch.File("KVRgone.bmp"), {0, 0, 9, 9});
    EXPECT_EQ(WriteList(scratch, "missing", missing.Build()).status, STATUS_OPEN_PREVIEW);
}

std::vector<std::vector<uint8_t>> gOffered;
int16_t TakeComment(uint8_t** data, uint16_t* length, uint16_t*) {
    // The bytes are copied, so that the later check does not depend on how long the caller's
    // buffer lives.
    gOffered.emplace_back(*data, *data + *length);
    return 0;
}

// A comment ends in one of three ways: written as an escape record, handed to the callback in
// place of a record, or dropped. Without the keep flag a callback is not asked either.
TEST(Writer2Comments, KeptOnlyWithoutOptionsOrWhenAsked) {
    struct Case {
        const char* name;
        bool options;
        uint32_t flags;
        bool callback;
        bool escape;
        bool offered;
    };
    const Case cases[] = {
        {"no options", false, 0, false, true, false},
        {"options without the flag", true, OPT_PLACEABLE_HEADER, true, false, false},
        {"kept", true, OPT_KEEP_COMMENTS, false, true, false},
        {"kept, to the host", true, OPT_KEEP_COMMENTS, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        FilterOptions options = ZeroOptions();
        options.flags = c.flags;
        if (c.callback) options.commentProc = TakeComment;
        // The vector outlives the cases, so a comment offered in one would be counted in the next.
        gOffered.clear();
        Written w = WriteList(scratch, "comment", ShapeListBuilder().Comment({'a', 'b', 'c'}).Build(),
                              {c.options ? &options : nullptr});
        ASSERT_EQ(w.status, STATUS_OK);
        EXPECT_EQ(StructureProblems(w), "");
        const std::vector<const WmfRecord*> escapes = w.With(META_ESCAPE);
        ASSERT_EQ(escapes.size(), c.escape ? 1u : 0u);
        if (c.escape) {
            // Three words of size and function, one of escape number, one of byte count and two of
            // data.
            EXPECT_EQ(escapes[0]->sizeWords, 7u);  // 5 + (3 + 1) / 2
            EXPECT_EQ((std::vector<uint16_t>{escapes[0]->U16(0), escapes[0]->U16(1)}), (std::vector<uint16_t>{15, 3}));
            // The padding byte is 0 here, while a text record is padded with 0xFF. The count of 3
            // leaves it out.
            EXPECT_EQ(escapes[0]->Bytes(4, 4), (std::vector<uint8_t>{'a', 'b', 'c', 0}));
        }
        EXPECT_EQ(gOffered.size(), c.offered ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kvr::writer2test
