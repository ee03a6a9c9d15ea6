// The PICT import's build of the second-version writer: its placeable
// header, clips, labels, colours and extents.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/metafile_variant.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvr/writer2/writer.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;
using kvr::testing::ShapeListBuilder;
using kvr::testing::WmfListing;
using kvr::testing::WmfRecord;

// Equal down and across, so a box made from it reads the same in QuickDraw's top-left order and
// the placeable header's left-top order.
constexpr PictRect kR{10, 10, 50, 50};

// The list written by the variant, as the load entry runs it.
kvr::testing::WrittenWmf WriteVariant(std::unique_ptr<shapes2::ShapeObject> list, FilterOptions* options = nullptr,
                                      Box16 extents = {0, 0, 101, 101}) {
    kvr::testing::ScratchDir dir;
    kvr::testing::WrittenWmf written;
    written.path = dir.File("out.wmf");
    // The writer takes its settings from globals as well as arguments. They are set before each
    // run, so that extents or a direction left by an earlier conversion cannot reach this one.
    gOptions = options;
    writer2::gExtents = extents;
    writer2::gYUp = false;
    // Has to come before the writer runs, since it is handed gOutputStream, the stream of the file
    // opened here.
    EXPECT_EQ(OpenFilterOutput(written.path.c_str()), STATUS_OK);
    written.status = writer2::RunMetafileWriter(gOutputStream, list.get(), kPictWriterVariant);
    // The file is closed before it is read back below; otherwise bytes still in the stream's
    // buffer could be absent from the listing.
    EXPECT_EQ(CloseFilterFiles(), 0);
    // The writer was lent a plain pointer, so the list stays owned here and must outlive the run.
    shapes2::FreeModelObjects(list);
    // The options belong to the caller and may be gone after this call, so the global must not
    // keep pointing to them.
    gOptions = nullptr;
    written.bytes = kvr::testing::ReadFileBytes(written.path);
    written.listing = kvr::testing::ListWmf(written.bytes);
    return written;
}

// Gives null when the metafile has no such record, so callers assert on the result before they
// read its words.
const WmfRecord* First(const WmfListing& listing, const char* name) {
    const auto records = listing.RecordsWith(name);
    return records.empty() ? nullptr : records.front();
}

TEST(PictMetafileVariant, PlaceableHeaderUnlessRefusedAt72UnitsPerInch) {
    const std::vector<uint8_t> file = V2().Finish();  // nothing drawn: the frame's extents stand
    const Converted plain = Convert(file);
    ASSERT_EQ(plain.status, STATUS_OK);
    ASSERT_TRUE(plain.wmf.listing.placeable.has_value()) << plain.wmf.listing.Dump();
    const auto& p = *plain.wmf.listing.placeable;
    EXPECT_EQ(p.unitsPerInch, 72);
    EXPECT_EQ((std::array<int16_t, 4>{p.left, p.top, p.right, p.bottom}), (std::array<int16_t, 4>{0, 0, 101, 101}));
    EXPECT_TRUE(plain.wmf.listing.problems.empty()) << plain.wmf.listing.Dump();
    const WmfRecord* ext = First(plain.wmf.listing, "SetWindowExt");
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->S16(0), 101);
    EXPECT_EQ(ext->S16(1), 101);

    // Only the units are set, so 1440 in the header shows that the option replaces the default of
    // 72.
    FilterOptions units = ZeroOptions();
    units.unitsPerInch = 1440;
    EXPECT_EQ(Convert(file, &units).wmf.listing.placeable->unitsPerInch, 1440);

    FilterOptions refused = ZeroOptions();
    // The switch drops the placeable header alone: the conversion still has to succeed.
    refused.switches = "-w";
    const Converted none = Convert(file, &refused);
    ASSERT_EQ(none.status, STATUS_OK);
    EXPECT_FALSE(none.wmf.listing.placeable.has_value());
}

// The painted square's 10 to 50 replaces the frame's extents in the placeable header, and the
// window origin moves to the same corner.
TEST(PictMetafileVariant, FinishingBoxIsTheDrawingsExtents) {
    const Converted converted = Convert(V1().RectOp(OP_PAINT_RECT, kR).Finish());
    ASSERT_EQ(converted.status, STATUS_OK);
    const auto& p = *converted.wmf.listing.placeable;
    EXPECT_EQ((std::array<int16_t, 4>{p.left, p.top, p.right, p.bottom}), (std::array<int16_t, 4>{10, 10, 50, 50}));
    // The checksum is the XOR of the ten header words before it, the box among them. It matches
    // only if it was worked out from the final box, not from the extents the header began with.
    EXPECT_EQ(kvr::testing::PlaceableChecksum(converted.wmf.bytes), p.checksum);
    const WmfRecord* org = First(converted.wmf.listing, "SetWindowOrg");
    ASSERT_TRUE(org);
    EXPECT_EQ(org->S16(0), 10);
    EXPECT_EQ(org->S16(1), 10);
    EXPECT_EQ(converted.wmf.listing.RecordsWith("Rectangle").size(), 1u);
}

// IntersectClipRect can only narrow a clip, so a new one needs the saved state back first. The
// second clip reaches 210 across where the first stopped at 100, which would be lost without the
// RestoreDC.
TEST(PictMetafileVariant, EachClipReplacesTheOneBefore) {
    const Converted converted = Convert(V2({0, 0, 300, 300})
                                            .Clip({0, 0, 100, 100})
                                            .RectOp(OP_PAINT_RECT, {10, 10, 250, 250})
                                            .Clip({5, 5, 200, 210})
                                            .Finish());
    ASSERT_EQ(converted.status, STATUS_OK);
    const WmfListing& l = converted.wmf.listing;
    std::vector<std::string> names;
    for (const WmfRecord& r : converted.wmf.Drawing()) names.push_back(r.Name());
    const std::vector<std::string> clip = {"RestoreDC", "SaveDC", "IntersectClipRect"};
    // Two clips of three records each are the least there can be, and the slice of three below
    // needs that many names to be there.
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), clip);
    const auto clips = l.RecordsWith("IntersectClipRect");
    ASSERT_EQ(clips.size(), 2u);
    // bottom, right, top, left
    EXPECT_EQ((std::vector<uint16_t>(clips[1]->params)), (std::vector<uint16_t>{200, 210, 5, 5}));
    // The rectangle after the first clip does not widen the extents.
    const auto& p = *l.placeable;
    // The box is the union of both clips: 0, 0 from the first, and right 210 and bottom 200 from
    // the second. The rectangle's 250 appears in neither direction.
    EXPECT_EQ((std::array<int16_t, 4>{p.left, p.top, p.right, p.bottom}), (std::array<int16_t, 4>{0, 0, 210, 200}));
    // Saved states stay balanced: one SaveDC per RestoreDC.
    EXPECT_EQ(l.RecordsWith("SaveDC").size(), l.RecordsWith("RestoreDC").size());
    EXPECT_TRUE(l.problems.empty()) << l.Dump();
}

// The Clip's RestoreDC goes back to the prolog's SaveDC, before its pen,
// brush, transparent background and drawing mode: what comes after a Clip
// makes them again, even where they are what it drew with before.
TEST(PictMetafileVariant, AfterAClipShapesAndTextMakeTheirPenBrushAndModesAgain) {
    const PictRect all{0, 0, 200, 200};
    // The three clips are the same rectangle and both painted shapes are equal, so a pen or brush
    // made again can only be due to the restored state, not to a change in what is drawn.
    const Converted converted = Convert(V2(all)
                                            .Clip(all)
                                            .RectOp(OP_PAINT_RECT, {10, 10, 50, 50})
                                            .PnMode(10)
                                            .Clip(all)
                                            .RectOp(OP_PAINT_RECT, {10, 10, 50, 50})
                                            .Clip(all)
                                            .LongText(100, 20, "label")
                                            .Finish());
    ASSERT_EQ(converted.status, STATUS_OK);
    const WmfListing& l = converted.wmf.listing;
    // The records after each Clip up to its first drawing record.
    std::vector<std::vector<std::string>> beforeDrawing;
    bool collecting = false;
    for (const WmfRecord& r : converted.wmf.Drawing()) {
        const std::string name = r.Name();
        if (name == "IntersectClipRect") {
            // A clip opens a new list, which fills until the first drawing record. What follows
            // that record is passed over until the next clip, so a list holds only what was set up
            // for its first shape or label.
            beforeDrawing.emplace_back();
            collecting = true;
        } else if (name == "Rectangle" || name == "ExtTextOut" || name == "TextOut") {
            collecting = false;
        } else if (collecting) {
            // The mode is kept with the name, so that the checks below can tell "SetROP2 10" from
            // a return to the copy mode, 13.
            const bool mode = name == "SetBkMode" || name == "SetROP2";
            beforeDrawing.back().push_back(mode ? name + " " + std::to_string(r.U16(0)) : name);
        }
    }
    ASSERT_EQ(beforeDrawing.size(), 3u) << l.Dump();
    const auto has = [&](size_t clip, const std::string& name) {
        return std::ranges::find(beforeDrawing[clip], name) != beforeDrawing[clip].end();
    };
    // The third clip is left out, as text follows it, which needs neither pen nor brush; its
    // background mode is checked below.
    for (size_t clip : {0u, 1u}) {
        EXPECT_TRUE(has(clip, "CreatePenIndirect")) << clip << "\n" << l.Dump();
        EXPECT_TRUE(has(clip, "CreateBrushIndirect")) << clip << "\n" << l.Dump();
    }
    // The XOR drawing mode set before the second Clip still draws the
    // rectangle after it; the text is drawn on a transparent background.
    EXPECT_TRUE(has(1, "SetROP2 10")) << l.Dump();
    // SetBkMode 1 is TRANSPARENT. Without it the label would be drawn on an opaque box, the
    // default of a device context.
    EXPECT_TRUE(has(2, "SetBkMode 1")) << l.Dump();
    EXPECT_TRUE(l.problems.empty()) << l.Dump();
}

TEST(PictMetafileVariant, TextObjectsLeaveNoRecord) {
    // The text object stands ahead of the rectangle, so the rectangle's record shows that the
    // writer passes over the object and goes on with the list.
    auto list = ShapeListBuilder().Object(KIND_TEXT).Rectangle(0, 0, 10, 10).Build();
    const kvr::testing::WrittenWmf written = WriteVariant(std::move(list));
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_TRUE(written.listing.RecordsWith("TextOut").empty());
    EXPECT_TRUE(written.listing.RecordsWith("ExtTextOut").empty());
    EXPECT_EQ(written.listing.RecordsWith("Rectangle").size(), 1u);
}

TEST(PictMetafileVariant, LabelsAreWrittenWithTheirOwnFontAndBox) {
    auto list = ShapeListBuilder().Label("Hello", 20, 40).Pen(0x000000FF).Build();
    const kvr::testing::WrittenWmf written = WriteVariant(std::move(list));
    ASSERT_EQ(written.status, STATUS_OK);
    const WmfListing& l = written.listing;
    const auto colours = l.RecordsWith("SetTextColor");
    ASSERT_FALSE(colours.empty());
    // The label's pen colour becomes the text colour, and the 2 in the high byte marks it as
    // palette-relative: 0x000000FF turns into 0x020000FF.
    EXPECT_EQ(colours.back()->U32(0), 0x020000FFu);  // palette-relative
    const auto fonts = l.RecordsWith("CreateFontIndirect");
    ASSERT_FALSE(fonts.empty());
    // A negative height measures the characters without internal leading, where a positive one
    // would measure the cell. The width of 0 below lets GDI choose it to suit the height.
    EXPECT_EQ(fonts.back()->S16(0), -12);  // a character height
    EXPECT_EQ(fonts.back()->S16(1), 0);
    // Word 7 packs output precision in its low byte and clip precision in its high byte. 0x10 is
    // CLIP_LH_ANGLES, which ties the direction of rotation to the orientation of the coordinate
    // system.
    EXPECT_EQ(fonts.back()->U16(7) >> 8, 0x10);  // clip precision
    const auto text = l.RecordsWith("TextOut");
    ASSERT_EQ(text.size(), 1u);
    // The text point as it stands: count, text, then y and x.
    EXPECT_EQ(text[0]->S16(text[0]->params.size() - 2), 40);
    // Counted from the end because the text ahead of the point varies in length. "Hello" takes one
    // word of count and three of padded text, so y is word 4 and x word 5.
    EXPECT_EQ(text[0]->S16(text[0]->params.size() - 1), 20);
}

TEST(PictMetafileVariant, LabelRotationIsNormalisedAndCapitalsWidenTheBox) {
    auto rotated = ShapeListBuilder().Label("ab", 100, 100).Rotation(-900).Build();
    const kvr::testing::WrittenWmf turned = WriteVariant(std::move(rotated));
    ASSERT_EQ(turned.status, STATUS_OK);
    const auto fonts = turned.listing.RecordsWith("CreateFontIndirect");
    ASSERT_FALSE(fonts.empty());
    // Angles are in tenths of a degree and brought into one positive turn: -900 + 3600 = 2700.
    // Both font fields must carry it.
    EXPECT_EQ(fonts.back()->S16(2), 2700);  // escapement
    EXPECT_EQ(fonts.back()->S16(3), 2700);  // orientation

    // 8 capitals count 2 characters more: 10 x 6 wide instead of 8 x 6.
    auto lower = ShapeListBuilder().Label("abcdefgh", 0, 50).Build();
    auto upper = ShapeListBuilder().Label("ABCDEFGH", 0, 50).Build();
    // The label is the only object in its list, so the placeable box is the label's own and its
    // width can be read from it. The box is taken by value, as the written metafile is gone after
    // this statement.
    const auto lowerBox = WriteVariant(std::move(lower)).listing.placeable;
    const auto upperBox = WriteVariant(std::move(upper)).listing.placeable;
    ASSERT_TRUE(lowerBox && upperBox);
    EXPECT_EQ(lowerBox->right - lowerBox->left, 48);
    EXPECT_EQ(upperBox->right - upperBox->left, 60);

    // No characters: nothing.
    auto empty = ShapeListBuilder().Label("", 0, 50).Build();
    EXPECT_TRUE(WriteVariant(std::move(empty)).listing.RecordsWith("TextOut").empty());
}

TEST(PictMetafileVariant, PatternBrushColoursArePaletteRelative) {
    const std::vector<uint8_t> checker = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    const Converted converted = Convert(V2().FgColor(205).FillPattern(checker).RectOp(OP_FILL_RECT, kR).Finish());
    ASSERT_EQ(converted.status, STATUS_OK);
    const WmfListing& l = converted.wmf.listing;
    ASSERT_FALSE(l.RecordsWith("SetBkColor").empty()) << l.Dump();
    // The colours look swapped but are not. GDI paints the set bits of a monochrome pattern in the
    // background colour and the clear bits in the text colour, so QuickDraw's red foreground goes
    // to SetBkColor and its white background to SetTextColor.
    EXPECT_EQ(l.RecordsWith("SetBkColor").back()->U32(0), 0x020000FFu);
    EXPECT_EQ(l.RecordsWith("SetTextColor").back()->U32(0), 0x02FFFFFFu);
    EXPECT_EQ(l.RecordsWith("DIBCreatePatternBrush").size(), 1u);
}

TEST(PictMetafileVariant, OnlyDrawingKindsAndClipsWidenTheExtents) {
    auto list = ShapeListBuilder()
                    .Rectangle(10, 10, 20, 20)
                    .Object(KIND_SET_ROP2)
                    .Box(-500, -500, 500, 500)
                    .Object(KIND_PAINT_RGN)
                    .Box(-500, -500, 500, 500)
                    .Build();
    const auto placeable = WriteVariant(std::move(list)).listing.placeable;
    ASSERT_TRUE(placeable);
    // The two objects with boxes of -500 to 500 would show at once if they counted. The result is
    // also smaller than the 0 to 101 passed in, so the extents come from the rectangle alone.
    EXPECT_EQ((std::array<int16_t, 4>{placeable->left, placeable->top, placeable->right, placeable->bottom}),
              (std::array<int16_t, 4>{10, 10, 20, 20}));
}

}  // namespace
}  // namespace kvr::pict_import::testing
