// The emitters: scaled pens, the colour and pen caches, pen modes and the
// polygon records.
#include <gtest/gtest.h>

#include <cmath>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "pict_test_support.h"

namespace kvr::pict_export {
namespace {

using namespace pict;
using testing::ShapeListBuilder;

// Points of a polygon record, after its size word and box.
std::vector<Point16> PolygonPoints(const testing::PictOpcodeRecord& record) {
    std::vector<Point16> points;
    // Points start after 2 size bytes and 8 box bytes. QuickDraw stores the vertical coordinate
    // first, so x is read from at + 2. The bound skips an incomplete last point, and a record too
    // short for one point gives an empty list.
    for (size_t at = 10; at + 4 <= record.data.size(); at += 4)
        points.push_back({record.Signed(at + 2), record.Signed(at)});
    return points;
}

TEST(PictPolygon, PointsThatScaleOntoTheirPredecessorAreDroppedAndTheSizePatched) {
    // Scale 2 (a resolution past a Fixed's range): (10, 10) and (11, 11) both become (5, 5).
    PictSource source;
    source.unitsPerInch = 40000;
    // Without a pen only the painted polygon is written, so the sizes below belong to a single
    // record.
    auto list = ShapeListBuilder().Polygon({{10, 10}, {11, 11}, {100, 40}}).Fill(FILL_SOLID, 0xFF).NoPen().Build();
    const WrittenPict written = WritePlain(std::move(list), source);
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const auto polys = written.walk.All(OP_PAINT_POLY);
    ASSERT_EQ(polys.size(), 1u);
    // The size counts itself: 2 bytes, the 8-byte box and 3 points of 4 bytes make 22. The count
    // is known only once the points have been scaled and compared.
    EXPECT_EQ(polys[0]->Word(0), 22);  // 26 for three points and the closing one
    EXPECT_EQ(PolygonPoints(*polys[0]), (std::vector<Point16>{{5, 5}, {50, 20}, {5, 5}}));
}

TEST(PictPolygon, FilledRingRepeatsItsFirstPointEvenWhenClosedAlready) {
    // The last point already equals the first, yet the fill and its outline both get another one:
    // four points in, five out.
    auto list = ShapeListBuilder().Polygon({{0, 0}, {50, 0}, {50, 50}, {0, 0}}).Fill(FILL_SOLID, 0xFF).Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    for (uint16_t op : {OP_PAINT_POLY, OP_FRAME_POLY}) {
        const auto polys = written.walk.All(op);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(PolygonPoints(*polys[0]), (std::vector<Point16>{{0, 0}, {50, 0}, {50, 50}, {0, 0}, {0, 0}}));
    }
    // No foreground colour is written, since the pen's colour is the one the cache already holds.
    // The pattern is set once for the fill and again for the frame.
    EXPECT_EQ(DrawingOpcodes(written.walk), (std::vector<uint16_t>{OP_RGB_BK_COLOR, OP_PN_PAT, OP_PAINT_POLY, OP_PN_PAT,
                                                                   OP_FRAME_POLY, OP_END_OF_PICTURE}));
}

TEST(PictPolygon, UnfilledRingIsOneOutlineClosedOnlyWhenOpen) {
    auto open = ShapeListBuilder().Polygon({{0, 0}, {50, 0}, {50, 50}}).Build();
    auto closed = ShapeListBuilder().Polygon({{0, 0}, {50, 0}, {50, 50}, {0, 0}}).Build();
    // Both rings must give the same four points: the open one gains its closing point, and the
    // closed one gets no second copy, unlike a filled ring.
    for (auto* list : {&open, &closed}) {
        const WrittenPict written = WritePlain(std::move(*list));
        const auto polys = written.walk.All(OP_FRAME_POLY);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(PolygonPoints(*polys[0]), (std::vector<Point16>{{0, 0}, {50, 0}, {50, 50}, {0, 0}}));
        EXPECT_TRUE(written.walk.All(OP_PAINT_POLY).empty());
    }
}

// Neighbours always differ, as y alternates between 0 and 7. Equal ones would be dropped by the
// writer and upset the counts. x starts again at 30000 to stay within 16 bits.
std::vector<Point16> Zigzag(size_t count) {
    std::vector<Point16> points;
    for (size_t i = 0; i < count; ++i)
        points.push_back({static_cast<int16_t>(i % 30000), static_cast<int16_t>(i % 2 * 7)});
    return points;
}

TEST(PictPolygon, PolylineTooLongForOneRecordContinuesInTheNext) {
    const size_t count = kPolygonMaxPoints + 10;
    const WrittenPict written = WritePlain(ShapeListBuilder().Polyline(Zigzag(count)).Build());
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const auto polys = written.walk.All(OP_FRAME_POLY);
    ASSERT_EQ(polys.size(), 2u);
    const std::vector<Point16> first = PolygonPoints(*polys[0]);
    const std::vector<Point16> second = PolygonPoints(*polys[1]);
    EXPECT_EQ(first.size(), kPolygonMaxPoints);
    // The 10 points left over, and before them the last point of the first record, repeated so
    // that the line has no gap.
    EXPECT_EQ(second.size(), 11u);
    EXPECT_EQ(second.front(), first.back());
    EXPECT_EQ(second.back(), Zigzag(count).back());
}

TEST(PictPolygon, FilledPolygonTooLongForOneRecordIsPaintedInFansAndFramedApart) {
    // A circle of 40,000 points, more than twice what one record holds.
    std::vector<Point16> ring;
    for (int i = 0; i < 40000; ++i) {
        const double a = 2 * 3.14159265358979 * i / 40000;
        const Point16 p{static_cast<int16_t>(std::lround(16000 + 15000 * std::cos(a))),
                        static_cast<int16_t>(std::lround(16000 + 15000 * std::sin(a)))};
        // Rounding could put neighbours on the same point, and the writer drops such repeats, so
        // they are left out here to let the ring be compared with the output exactly.
        if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
    }
    auto list = ShapeListBuilder().Polygon(ring).Fill(FILL_SOLID, 0xFF).Pen(0, 1).Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // The fill: fans from the first point, each one record, that take the
    // ring's points in order, each fan starting where the one before ended.
    const auto fans = written.walk.All(OP_PAINT_POLY);
    ASSERT_EQ(fans.size(), 3u);
    // Rebuilds the ring from the fans. The shared first point is put in once here and skipped in
    // each fan below.
    std::vector<Point16> covered{ring.front()};
    for (const auto* record : fans) {
        const std::vector<Point16> fan = PolygonPoints(*record);
        ASSERT_LE(fan.size(), kPolygonMaxPoints);
        EXPECT_EQ(fan.front(), ring.front());
        EXPECT_EQ(fan.back(), ring.front());  // closed
        // The first fan holds the start point, new points and the start point again. Later fans
        // repeat the previous fan's last point at index 1 as well, so 2 points are skipped there
        // instead of 1. Without that shared point a sliver between two fans would stay unpainted.
        const bool first = covered.size() == 1;
        if (!first) EXPECT_EQ(fan[1], covered.back());
        covered.insert(covered.end(), fan.begin() + (first ? 1 : 2), fan.end() - 1);
    }
    EXPECT_EQ(covered, ring);
    // The outline: open records joined end to start, back to the first point.
    const auto frames = written.walk.All(OP_FRAME_POLY);
    ASSERT_EQ(frames.size(), 3u);
    std::vector<Point16> outline = PolygonPoints(*frames[0]);
    for (size_t i = 1; i < frames.size(); ++i) {
        const std::vector<Point16> part = PolygonPoints(*frames[i]);
        EXPECT_EQ(part.front(), outline.back());
        // The first point of each further record repeats the end of the one before and is left
        // out.
        outline.insert(outline.end(), part.begin() + 1, part.end());
    }
    // The outline returns to its start, so the expected ring gets its first point again. This has
    // to follow the comparison with the fans, which is made without it.
    ring.push_back(ring.front());
    EXPECT_EQ(outline, ring);
}

TEST(PictState, PenIsScaledTruncatedAndAtLeastOne) {
    PictSource source;
    source.unitsPerInch = 65535;  // scale 3
    const WrittenPict thin = WritePlain(ShapeListBuilder().Line(0, 0, 400, 400).Pen(0, 2).Build(), source);
    // 2 / 3 truncates to 0, raised to 1: the default 1 x 1 stands, no PnSize.
    EXPECT_TRUE(thin.walk.All(OP_PN_SIZE).empty());
    // 8 / 3 is 2.67 and truncates to 2; rounding would give 3. Both words of the record, height
    // and width, get the same value.
    const WrittenPict wide = WritePlain(ShapeListBuilder().Line(0, 0, 400, 400).Pen(0, 8).Build(), source);
    const auto sizes = wide.walk.All(OP_PN_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0]->Word(0), 2);
    EXPECT_EQ(sizes[0]->Word(2), 2);
}

TEST(PictState, ACosmeticPenIsOnePointWideAtAnyResolution) {
    struct Case {
        uint16_t unitsPerInch;
        // A point is 1/72 inch, so the size is the resolution divided by 72, then by the scale,
        // and truncated: 2540 / 72 = 35.3 gives 35, 96 / 72 gives 1, and 65535 / 72 / 3 = 303.4
        // gives 303.
        int16_t penSize;  // in PICT units
    } cases[] = {{1440, 20}, {2540, 35}, {96, 1}, {72, 1}, {65535, 303}};  // the last at scale 3
    for (const Case& c : cases) {
        PictSource source;
        source.unitsPerInch = c.unitsPerInch;
        const WrittenPict written = WritePlain(ShapeListBuilder().Line(0, 0, 400, 400).Pen(0, 0).Build(), source);
        ASSERT_TRUE(written.walk.ok) << written.walk.error;
        const auto sizes = written.walk.All(OP_PN_SIZE);
        // A size of 1 equals the pen a picture starts with, so the right output is no record at
        // all.
        if (c.penSize == 1) {
            EXPECT_TRUE(sizes.empty()) << c.unitsPerInch;
            continue;
        }
        ASSERT_EQ(sizes.size(), 1u) << c.unitsPerInch;
        EXPECT_EQ(sizes[0]->Signed(0), c.penSize) << c.unitsPerInch;
        EXPECT_EQ(sizes[0]->Signed(2), c.penSize) << c.unitsPerInch;
    }
}

TEST(PictState, UnchangedColoursAndPenSizeWriteNothingButPenModeIsAlwaysWritten) {
    auto list = ShapeListBuilder()
                    .Line(0, 0, 10, 10)
                    .Pen(0x000000FF, 2)
                    .Rop2(7)
                    .Line(0, 0, 20, 20)
                    .Pen(0x000000FF, 2)
                    .Line(0, 0, 30, 30)
                    .Pen(0x0000FF00, 2)
                    .Rop2(15)
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // The second line repeats the red of the first and adds nothing; green on the third makes the
    // second record. The pen size is 2 throughout and is written once.
    EXPECT_EQ(written.walk.All(OP_RGB_FG_COLOR).size(), 2u);
    EXPECT_EQ(written.walk.All(OP_PN_SIZE).size(), 1u);
    const auto modes = written.walk.All(OP_PN_MODE);
    // One mode for each line, in drawing order. The second line sets no raster operation and must
    // still get copy mode, or it would go on drawing with the XOR of the first.
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0]->data.size(), 2u);  // 4 bytes with the opcode
    EXPECT_EQ(modes[0]->Word(0), MODE_PAT_XOR);
    EXPECT_EQ(modes[1]->Word(0), MODE_PAT_COPY);
    EXPECT_EQ(modes[2]->Word(0), MODE_PAT_OR);
    // Red is 0xFF: 0xFFFF, 0, 0.
    const auto colours = written.walk.All(OP_RGB_FG_COLOR);
    // The low byte of the pen colour is red, and 0xFF widens to 0xFFFF. The green word at offset 2
    // stays 0.
    EXPECT_EQ(colours[0]->Word(0), 0xFFFF);
    EXPECT_EQ(colours[0]->Word(2), 0);
}

TEST(PictState, FillPatternsTakeTheirRowsFromTheBlock) {
    // A 4-bit DIB pattern still gives the first byte of each of its first 8
    // rows, read 48 bytes in, top row first.
    std::vector<uint8_t> dib(48 + 8 * 4, 0);
    // The header fields are little-endian and these values fit one byte, so setting the lowest
    // byte of each is enough.
    dib[0] = 0x28;
    dib[4] = 8;   // width
    dib[8] = 8;   // height
    dib[14] = 4;  // bits per pixel: rows of ((8 + 7) / 8 * 4 + 3) & ~3 = 4 bytes
    // Only the first byte of each 4-byte row is set, to a value that names the row. A wrong start
    // or row step would read zeros or a row out of order.
    for (int row = 0; row < 8; ++row) dib[48 + 4 * row] = static_cast<uint8_t>(0x10 + row);
    auto list = ShapeListBuilder().Rectangle(0, 0, 10, 10).Fill(FILL_PATTERN, 0x00FF00).Pattern(dib).NoPen().Build();
    const WrittenPict written = WritePlain(std::move(list));
    const auto patterns = written.walk.All(OP_PN_PAT);
    ASSERT_EQ(patterns.size(), 1u);
    // DIB rows are stored bottom up, so the last stored row, 0x17, is the top row of the pattern.
    EXPECT_EQ(patterns[0]->data, (std::vector<uint8_t>{0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, 0x10}));

    // A block too short for its rows writes no pattern.
    dib.resize(60);
    auto shortList = ShapeListBuilder().Rectangle(0, 0, 10, 10).Fill(FILL_PATTERN, 0).Pattern(dib).NoPen().Build();
    const WrittenPict shortWritten = WritePlain(std::move(shortList));
    // The unusable pattern is passed over without failing the picture.
    EXPECT_EQ(shortWritten.status, STATUS_OK);
    EXPECT_TRUE(shortWritten.walk.All(OP_PN_PAT).empty());

    // A hatched fill needs no block: the hatch number is combined with the style, and its eight
    // rows come from the writer.
    auto hatched = ShapeListBuilder().Rectangle(0, 0, 10, 10).Fill(FILL_HATCHED | 4, 0).NoPen().Build();
    const WrittenPict hatchWritten = WritePlain(std::move(hatched));
    const auto hatch = hatchWritten.walk.All(OP_PN_PAT);
    ASSERT_EQ(hatch.size(), 1u);
    EXPECT_EQ(hatch[0]->data, (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0x00, 0xEE, 0xEE, 0xEE, 0x00}));
}

}  // namespace
}  // namespace kvr::pict_export
