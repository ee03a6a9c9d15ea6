// The vector kinds: which symbol each node becomes, with its fields, and
// the point lists, groups and labels that need more than one record.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvr/drw_export/mgx_writer.h"
#include "mgx_test_support.h"

namespace kvr::mgx {
namespace {

using drw::DrwBox;
using drw::DrwKind;
using drw::DrwPoint;
using testing::AllSymbols;
using testing::MgxFixture;
using testing::ModelBuilder;
using testing::Written;
using namespace drw::symbol;

// A symbol block gives its kind as a plain byte, so the enumerators are turned into bytes before
// they are compared.
constexpr uint8_t K(DrwKind kind) { return static_cast<uint8_t>(kind); }

// Saves the model and returns what was read back (the background rectangle
// left out).
struct Saved {
    // The pointers in symbols lead into the drawing held by written, so they are good only while
    // this Saved lives. Tests keep it in a local for as long as they look at the symbols.
    Written written;
    std::vector<const drw::DrwSymbol*> symbols;
};
// Take hands the model over, so a builder serves for one save. The checks are EXPECT and not
// ASSERT because a fatal gtest assertion can only be used in a function that returns void.
Saved SaveAndRead(MgxFixture& fixture, ModelBuilder& model) {
    Saved saved{fixture.Save(model.Take()), {}};
    EXPECT_EQ(saved.written.status, STATUS_OK);
    EXPECT_EQ(saved.written.read.status, STATUS_OK);
    saved.symbols = AllSymbols(saved.written.read.drawing.symbols);
    // The background is the first symbol and is dropped here, so index 0 is the model's first
    // symbol. After a failed save the list may be empty, and erasing from it would be undefined.
    if (!saved.symbols.empty()) saved.symbols.erase(saved.symbols.begin());
    return saved;
}

// A whole ellipse is an arc that starts and ends at the same point, here the middle of the left
// edge: the box {10, 20, 110, 80} gives (10, 50).
ArcData Ellipse(Box16 box) {
    ArcData arc;
    arc.box = arc.ellipseBox = box;
    arc.startX = arc.endX = box.x0;
    arc.startY = arc.endY = static_cast<int16_t>((box.y0 + box.y1) / 2);
    return arc;
}

TEST(MgxArcs, AnEllipseIsAChordWhenFilledAndAnArcWhenHollow) {
    ModelBuilder model;
    const uint16_t solid = model.Brush(BRUSH_CODE_SOLID, 0x0000FF);
    model.Add(ExportKind::ARC, Ellipse({10, 20, 110, 80}), {solid});
    model.Add(ExportKind::ARC, Ellipse({10, 20, 110, 80}), {0, 1});  // the fixed rows: no pen, hollow brush
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    ASSERT_EQ(saved.symbols.size(), 2u);
    const drw::SymbolBlock& filled = saved.symbols[0]->block;
    EXPECT_EQ(filled.kind(), K(DrwKind::Chord));
    // The block is placed at the box's top left corner and its other coordinates count from there:
    // the frame becomes {0, 0, 100, 60}, and the start (10, 50) becomes (0, 30).
    EXPECT_EQ(filled.pos(), (DrwPoint{10, 20}));
    EXPECT_EQ(filled.Box(kArcFrame), (DrwBox{0, 0, 100, 60}));
    EXPECT_EQ(filled.Point(kArcStart), (DrwPoint{0, 30}));
    EXPECT_EQ(saved.symbols[1]->block.kind(), K(DrwKind::Arc));
    EXPECT_EQ(saved.symbols[1]->block.penStyle(), 0x85);
}

TEST(MgxArcs, APieWithTheExchangeFlagSwapsStartAndEnd) {
    ModelBuilder model;
    ArcData pie;
    // The extra bit 0x10 asks for start and end to change places. The box covers just the quarter
    // that is drawn, while ellipseBox is the full ellipse, so relative to the box's corner the
    // frame reaches out to -50 on the left.
    pie.closure = ARC_PIE | 0x10;
    pie.box = {50, 0, 100, 50};
    pie.startX = 100, pie.startY = 50;
    pie.endX = 50, pie.endY = 0;
    pie.ellipseBox = {0, 0, 100, 100};
    model.Add(ExportKind::ARC, pie);
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    ASSERT_EQ(saved.symbols.size(), 1u);
    const drw::SymbolBlock& block = saved.symbols[0]->block;
    EXPECT_EQ(block.kind(), K(DrwKind::Pie));
    EXPECT_EQ(block.Point(kArcStart), (DrwPoint{0, 0}));  // the end point, relative to Pos (50, 0)
    EXPECT_EQ(block.Point(kArcEnd), (DrwPoint{50, 50}));  // the start point
    EXPECT_EQ(block.Box(kArcFrame), (DrwBox{-50, 0, 50, 100}));
}

TEST(MgxShapes, ALineIsPlacedAtItsSmallerCorner) {
    ModelBuilder model;
    // The line runs up to the right, so neither end is the top left corner. The position takes the
    // smaller x and the smaller y, (10, 20), and the ends become (0, 20) and (20, 0) relative to
    // it, keeping the line's direction.
    model.Add(ExportKind::LINE, LineData{10, 40, 30, 20});
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    ASSERT_EQ(saved.symbols.size(), 1u);
    const drw::SymbolBlock& block = saved.symbols[0]->block;
    EXPECT_EQ(block.kind(), K(DrwKind::Line));
    EXPECT_EQ(block.pos(), (DrwPoint{10, 20}));
    EXPECT_EQ(block.box(), (DrwBox{10, 20, 30, 40}));
    EXPECT_EQ(block.Point(kLineEnd), (DrwPoint{20, 0}));
    EXPECT_EQ(block.Point(kLineStart), (DrwPoint{0, 20}));
}

TEST(MgxShapes, RectanglesTakeTheirFrameRelativeAndTheirCorner) {
    ModelBuilder model;
    RectangleData round{1, {100, 50, 300, 150}, {}};
    // A corner width of 0 is set on purpose, to see the bound that comes back when no corner size
    // is given.
    round.cornerSizes[0].width = 0;
    model.Add(ExportKind::RECTANGLE, round);
    model.Add(ExportKind::RECTANGLE, RectangleData{0, {5, 5, 5, 5}, {}});  // no area: nothing
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    // One symbol for two rectangles: the one without area is left out, and the save still
    // succeeds.
    ASSERT_EQ(saved.symbols.size(), 1u);
    const drw::SymbolBlock& block = saved.symbols[0]->block;
    EXPECT_EQ(block.kind(), K(DrwKind::RoundRect));
    EXPECT_EQ(block.Box(kBoxFrame), (DrwBox{0, 0, 200, 100}));
    EXPECT_EQ(block.S16(kBound), 25);  // 0 written, the reader's default
}

TEST(MgxShapes, TheDrawingOriginMovesTopLevelObjects) {
    // The frame starts at (100, 200), and that origin is taken off both the position and the box:
    // 150 - 100 and 250 - 200 give 50 and 50.
    ModelBuilder model({100, 200, 1100, 1200});
    model.Add(ExportKind::LINE, LineData{150, 250, 160, 270});
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    ASSERT_EQ(saved.symbols.size(), 1u);
    EXPECT_EQ(saved.symbols[0]->block.pos(), (DrwPoint{50, 50}));
    EXPECT_EQ(saved.symbols[0]->block.box(), (DrwBox{50, 50, 60, 70}));
}

TEST(MgxPoints, ACurveModeAndTheClosedFlagChooseTheKind) {
    struct Case {
        uint16_t flags;
        DrwKind kind;
    };
    // The low bits of the flags choose the curve, 0 to 3 for polygon, Bezier, spline and parabola,
    // and POLY_CLOSED chooses between the open and the closed form of it.
    for (const Case& c : {Case{0, DrwKind::OpenPolygon}, Case{POLY_CLOSED, DrwKind::ClosedPolygon},
                          Case{1, DrwKind::OpenBezier}, Case{1 | POLY_CLOSED, DrwKind::ClosedBezier},
                          Case{2, DrwKind::OpenSpline}, Case{2 | POLY_CLOSED, DrwKind::ClosedSpline},
                          Case{3, DrwKind::OpenParabola}, Case{3 | POLY_CLOSED, DrwKind::ClosedParabola}}) {
        ModelBuilder model;
        PolyPointsData poly;
        poly.flags = c.flags;
        poly.points = {{10, 10}, {50, 10}, {60, 40}, {20, 50}, {5, 30}};
        // The box must match the points, since its corner (5, 10) becomes the symbol's position
        // and is taken off them: (60, 40) is stored as (55, 30).
        poly.box = BoundsOf(poly.points);
        model.Add(ExportKind::POLYPOINTS, poly);
        MgxFixture fixture;
        const Saved saved = SaveAndRead(fixture, model);
        ASSERT_EQ(saved.symbols.size(), 1u);
        const drw::DrwSymbol& symbol = *saved.symbols[0];
        EXPECT_EQ(symbol.block.kind(), K(c.kind)) << c.flags;
        EXPECT_EQ(symbol.block.U16(kNpoints), 5);
        EXPECT_EQ(symbol.points,
                  (std::vector<DrwPoint>{{5, 0}, {45, 0}, {55, 30}, {15, 40}, {0, 20}}));  // relative to (5, 10)
    }
    // The record is 4 bytes a point.
    ModelBuilder model;
    PolyPointsData spline;
    spline.flags = 2 | POLY_CLOSED;
    spline.points = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    model.Add(ExportKind::POLYPOINTS, spline);
    MgxFixture fixture;
    const Written written = fixture.Save(model.Take());
    size_t polygonLength = 0;
    for (const auto& record : testing::DecodedRecords(written.bytes)) {
        if (record.type == static_cast<uint8_t>(drw::RecordType::Polygon)) polygonLength = record.body.size();
    }
    // Five points make 20 bytes, so a closed figure does not store its first point again at the
    // end. Should no Polygon record be written, the length stays 0 and the check fails.
    EXPECT_EQ(polygonLength, 20u);
}

// Neighbouring points always differ, and x starts again at 0 after 19999 so that long lists still
// fit 16 bits. A lost, doubled or misplaced point then shows when the pieces are joined again.
std::vector<Point16> Zigzag(size_t count) {
    std::vector<Point16> points(count);
    for (size_t i = 0; i < count; ++i) points[i] = {static_cast<int16_t>(i % 20000), static_cast<int16_t>(i % 7)};
    return points;
}

TEST(MgxPoints, AnOpenFigureTooLongForARecordIsSplitAtSharedPoints) {
    ModelBuilder model({0, 0, 30000, 100});
    PolyPointsData poly;
    poly.points = Zigzag(40000);
    model.Add(ExportKind::POLYPOINTS, poly);
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    // A piece holds at most 16383 points, 65532 bytes at 4 bytes each. The three pieces add up to
    // 40002 points for 40000, because the point at each of the two joints is stored in both
    // pieces.
    ASSERT_EQ(saved.symbols.size(), 3u);  // 16383 + 16383 + 7236, two joints shared
    std::vector<Point16> joined;
    for (const drw::DrwSymbol* piece : saved.symbols) {
        EXPECT_EQ(piece->block.kind(), K(DrwKind::OpenPolygon));
        EXPECT_LE(piece->points.size(), kMaxRecordPoints);
        const DrwPoint pos = piece->block.pos();
        // Later pieces begin with the point the piece before ended on, so that one is skipped.
        // Adding the piece's own position turns its relative points back into those of the model.
        for (size_t i = joined.empty() ? 0 : 1; i < piece->points.size(); ++i)
            joined.push_back(
                {static_cast<int16_t>(piece->points[i].x + pos.x), static_cast<int16_t>(piece->points[i].y + pos.y)});
    }
    EXPECT_EQ(joined, poly.points);
}

TEST(MgxPoints, AClosedFigureTooLongForARecordIsAClosedPathOfPieces) {
    ModelBuilder model({0, 0, 30000, 100});
    PolyPointsData poly;
    poly.flags = POLY_CLOSED;
    poly.points = Zigzag(20000);
    // The shift gives the path a position other than zero. At zero, members placed relative to the
    // path could not be told from members placed in the drawing.
    for (Point16& p : poly.points) p.x = static_cast<int16_t>(p.x + 100);
    model.Add(ExportKind::POLYPOINTS, poly);
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    const drw::DrwSymbolList& top = saved.written.read.drawing.symbols;
    ASSERT_EQ(top.size(), 2u);
    const drw::DrwSymbol& path = *top[1];
    EXPECT_EQ(path.block.kind(), K(DrwKind::ClosedPath));
    // 20000 points need two pieces, 16383 and 3618, with one joint shared.
    ASSERT_EQ(path.members.size(), 2u);
    EXPECT_EQ(path.block.pos(), (DrwPoint{100, 0}));
    // Members lie relative to the path, as readers place them.
    std::vector<Point16> joined;
    for (const auto& piece : path.members) {
        EXPECT_EQ(piece->block.kind(), K(DrwKind::OpenPolygon));
        const DrwPoint pos = piece->block.pos();
        // Two positions are added here, the piece's and the path's. The joined list has to equal
        // the original without its first point repeated at the end: closing the figure is left to
        // the path's kind.
        for (size_t i = joined.empty() ? 0 : 1; i < piece->points.size(); ++i)
            joined.push_back({static_cast<int16_t>(piece->points[i].x + pos.x + path.block.pos().x),
                              static_cast<int16_t>(piece->points[i].y + pos.y + path.block.pos().y)});
    }
    EXPECT_EQ(joined, poly.points);
}

TEST(MgxGroups, MembersFollowTheirGroupRelativeToIt) {
    // The four kinds of group differ in how they are used, but the members must come out the same:
    // counted from the group's corner (100, 100), so that the line at (150, 160) lies at (50, 60).
    for (uint16_t subKind : {GROUP_PLAIN, GROUP_OPEN_PATH, GROUP_CLOSED_PATH, GROUP_CLIP_PATH}) {
        ModelBuilder model({0, 0, 1000, 1000});
        GroupData group;
        group.subKind = subKind;
        group.box = {100, 100, 300, 300};
        ExportNode line;
        line.kind = ExportKind::LINE;
        line.data = LineData{150, 160, 250, 260};
        group.members.push_back(std::move(line));
        ExportNode rectangle;
        rectangle.kind = ExportKind::RECTANGLE;
        rectangle.data = RectangleData{0, {120, 130, 200, 230}, {}};
        group.members.push_back(std::move(rectangle));
        model.Add(ExportKind::GROUP, std::move(group));
        model.Add(ExportKind::LINE, LineData{0, 0, 10, 10});
        model.Add(ExportKind::GROUP, GroupData{});  // no members: nothing, and no level opened
        // This line shows that no level stayed open: after the empty group it must still be a
        // top-level symbol at (20, 20), neither moved nor taken in as a member.
        model.Add(ExportKind::LINE, LineData{20, 20, 30, 30});
        MgxFixture fixture;
        const Saved saved = SaveAndRead(fixture, model);
        const drw::DrwSymbolList& top = saved.written.read.drawing.symbols;
        ASSERT_EQ(top.size(), 4u) << subKind;  // background, group, two lines
        const drw::DrwSymbol& read = *top[1];
        EXPECT_EQ(read.members.size(), 2u) << subKind;
        EXPECT_EQ(read.block.pos(), (DrwPoint{100, 100}));
        ASSERT_EQ(read.members.size(), 2u);
        EXPECT_EQ(read.members[0]->block.pos(), (DrwPoint{50, 60}));
        EXPECT_EQ(read.members[1]->block.box(), (DrwBox{20, 30, 100, 130}));
        // The group's origin no longer applies after its last member; otherwise this line would
        // have been moved by 100 both ways.
        EXPECT_EQ(top[2]->block.pos(), (DrwPoint{0, 0}));
        EXPECT_EQ(top[3]->block.pos(), (DrwPoint{20, 20}));
    }
}

TEST(MgxText, EachLabelGetsAFontRecordOfTheNextIdAndItsCharacters) {
    ModelBuilder model;
    FontAttribute font;
    font.height = {-24, 0};
    font.width = {10, 0};
    font.escapement = 450;
    std::copy_n("Arial", 5, font.faceName.begin());
    const uint16_t fontRow = model.Attribute(AttributeType::FONT, font);
    const uint16_t colour = model.Attribute(AttributeType::TEXT_COLOR, ColorFromColorRef(0x00102030));
    const uint16_t align = model.Attribute(AttributeType::TEXT_ALIGN, WordAttribute{TEXT_ALIGN_CENTRE});
    // The empty text stands between others to show that it uses up no font id: the three labels
    // written get 0, 1 and 2 without a gap, and a Font record each although they share one font
    // row.
    for (const char* text : {"one", "", "two", "three"}) {
        TextData data;
        data.box = FixedBoxFromShorts({100, 200, 160, 224});
        data.text = text;
        model.Add(ExportKind::TEXT, data, {fontRow, colour, align});
    }
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    ASSERT_EQ(saved.symbols.size(), 3u);  // the empty text writes nothing
    const auto& fonts = saved.written.read.drawing.fontRecords;
    ASSERT_EQ(fonts.size(), 3u);
    for (uint8_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fonts[i].id, i);
        EXPECT_EQ(saved.symbols[i]->block.U8(kFontId), i);
    }
    EXPECT_EQ(fonts[0].font.height, 16);
    EXPECT_EQ(fonts[0].font.weight, 700);
    EXPECT_EQ(fonts[0].font.pitchAndFamily, 0x22);
    EXPECT_STREQ(fonts[0].font.faceName, "Arial");
    const drw::DrwSymbol& label = *saved.symbols[2];
    EXPECT_EQ(label.block.kind(), K(DrwKind::Label));
    EXPECT_EQ(label.text, "three");
    EXPECT_EQ(label.block.U16(kCount), 5);
    // The label holds the size of the height without its sign, 24 for -24.
    EXPECT_EQ(label.block.S16(kHeight), 24);
    EXPECT_EQ(label.block.S16(kWidth), 10);
    EXPECT_EQ(label.block.color(), 0x00102030u);  // the COLORREF as it is
    EXPECT_EQ(label.block.U8(kAlign), TEXT_ALIGN_CENTRE);
    EXPECT_EQ(label.block.U16(kEscapement), 450);
    EXPECT_EQ(label.block.angle(), 450);  // no rotation of its own: the escapement
    // The box is laid around the reference point (100, 200) so that a
    // centred label's top middle is there, whatever the height's sign.
    EXPECT_EQ(label.block.pos(), (DrwPoint{70, 200}));
    EXPECT_EQ(label.block.box(), (DrwBox{70, 200, 130, 224}));
}

// Each alignment's box puts the reference point where readers look for it;
// the baseline, which labels lack, becomes the bottom.
TEST(MgxText, ALabelsBoxIsLaidAroundItsReferencePointByItsAlignment) {
    struct Case {
        uint16_t align;
        uint8_t code;
        DrwBox box;
    };
    // The reference point is (100, 200) and the text 60 by 24. Right alignment puts the left edge
    // at 100 - 60 = 40, centring at 100 - 30 = 70, and bottom alignment the top edge at 200 - 24 =
    // 176. The codes add up: 1 for centre or 2 for right, plus 8 for bottom, which is how baseline
    // with right becomes 10.
    const Case cases[] = {
        {0, 0, {100, 200, 160, 224}},
        {TEXT_ALIGN_RIGHT, 2, {40, 200, 100, 224}},
        {TEXT_ALIGN_CENTRE | TEXT_ALIGN_BOTTOM, 9, {70, 176, 130, 200}},
        {TEXT_ALIGN_MIDDLE, 4, {100, 212, 160, 236}},
        {TEXT_ALIGN_RIGHT | TEXT_ALIGN_BASELINE, 10, {40, 176, 100, 200}},
    };
    for (const Case& c : cases) {
        // The trace adds the alignment to failures reported from inside SaveAndRead as well, which
        // knows nothing of the case.
        SCOPED_TRACE(c.align);
        ModelBuilder model;
        const uint16_t align = model.Attribute(AttributeType::TEXT_ALIGN, WordAttribute{c.align});
        TextData data;
        data.box = FixedBoxFromShorts({100, 200, 160, 224});
        data.text = "placed";
        model.Add(ExportKind::TEXT, data, {align});
        MgxFixture fixture;
        const Saved saved = SaveAndRead(fixture, model);
        ASSERT_EQ(saved.symbols.size(), 1u);
        EXPECT_EQ(saved.symbols[0]->block.U8(kAlign), c.code);
        EXPECT_EQ(saved.symbols[0]->block.box(), c.box);
    }
}

TEST(MgxText, ALabelsOwnRotationIsItsAngle) {
    ModelBuilder model;
    // No font is given here, so the angle of 300 read back can only come from this attribute. Its
    // centre is stored along with it as the rotation point.
    RotationAttribute rotation;
    rotation.angle = {300, 0};
    rotation.centerX = {5, 0};
    rotation.centerY = {6, 0};
    const uint16_t row = model.Attribute(AttributeType::ROTATION, rotation);
    TextData data;
    data.box = FixedBoxFromShorts({0, 0, 50, 20});
    data.text = "turned";
    model.Add(ExportKind::TEXT, data, {row});
    MgxFixture fixture;
    const Saved saved = SaveAndRead(fixture, model);
    ASSERT_EQ(saved.symbols.size(), 1u);
    EXPECT_EQ(saved.symbols[0]->block.angle(), 300);
    EXPECT_EQ(saved.symbols[0]->block.rotationPoint(), (DrwPoint{5, 6}));
}

}  // namespace
}  // namespace kvr::mgx
