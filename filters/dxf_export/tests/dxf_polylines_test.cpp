// Point lists, rectangles, arcs and SOLID fills.
#include <gtest/gtest.h>

#include "dxf_test_support.h"
#include "kvr/dxf_export/dxf_entities.h"
#include "kvr/dxf_export/dxf_solids.h"
#include "kvr/dxf_export/dxf_writer.h"

namespace kvr {
namespace {

using namespace testing;  // this project's test helpers (kvr::testing)

// In this frame x becomes x / 101 and y becomes (810 - y) / 101, so the point 101, 406 is written
// as 1.00000, 4.00000.
const Box16 kFrame = testing::kDivisor101Frame;

std::vector<std::string> Types(const std::vector<Entity>& entities) {
    std::vector<std::string> types;
    for (const Entity& e : entities) types.push_back(e.type);
    return types;
}

using Quad = std::vector<Point16>;

// Replaces the corner indices by the points they name, in the order a SOLID stores them. The
// outline itself runs top, next, fourth, prev, which is why the last two look crossed in the
// expected values.
std::vector<Quad> Solids(const std::vector<Point16>& points) {
    std::vector<Quad> quads;
    for (const SolidCorners& s : SplitIntoSolids(points)) {
        quads.push_back({points[s.top], points[s.next], points[s.prev], points[s.fourth]});
    }
    return quads;
}

// In these examples each cut starts at the highest point, the first if several share the height,
// and takes its two neighbours and the point after next. In the pentagon 5,10 goes with 15,6 and
// -5,6 and then 10,0; the triangle -5,6 10,0 0,0 is left and stores its last corner twice.
TEST(DxfSolidsTest, SplitExamples) {
    EXPECT_EQ(Solids({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), (std::vector<Quad>{{{0, 10}, {10, 10}, {0, 0}, {10, 0}}}));
    EXPECT_EQ(Solids({{0, 0}, {-5, 6}, {5, 10}, {15, 6}, {10, 0}}),
              (std::vector<Quad>{{{5, 10}, {15, 6}, {-5, 6}, {10, 0}}, {{-5, 6}, {10, 0}, {0, 0}, {0, 0}}}));
    EXPECT_EQ(Solids({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}}),
              (std::vector<Quad>{{{0, 20}, {10, 20}, {0, 0}, {10, 10}}, {{10, 10}, {20, 10}, {0, 0}, {20, 0}}}));
    EXPECT_EQ(Solids({{0, 0}, {5, 9}, {9, 0}}), (std::vector<Quad>{{{5, 9}, {9, 0}, {0, 0}, {0, 0}}}));
    EXPECT_TRUE(Solids({{0, 0}, {5, 9}}).empty());
    EXPECT_TRUE(Solids({}).empty());
}

TEST(DxfSolidsTest, LargeFigureSplitsWithoutRecursion) {
    // A zigzag of 6,000 points: every piece keeps pending pieces on the
    // explicit stack, each corner names a point of the figure.
    std::vector<Point16> points;
    for (int i = 0; i < 3000; ++i) points.push_back({static_cast<int16_t>(i), static_cast<int16_t>(100 + i % 7)});
    for (int i = 2999; i >= 0; --i) points.push_back({static_cast<int16_t>(i), static_cast<int16_t>(i % 5)});
    const auto solids = SplitIntoSolids(points);
    // 6,000 points make 5,998 triangles and a SOLID holds at most two of them, so a full split
    // needs at least 2,999 pieces.
    EXPECT_GE(solids.size(), 2999u);
    for (const SolidCorners& s : solids) ASSERT_LT(std::max({s.top, s.next, s.prev, s.fourth}), points.size());
}

TEST(DxfPolylinesTest, ClosedTriangleWithRedBrush) {
    ModelBuilder b(kFrame);
    b.Polygon({{0, 2}, {101, 406}, {202, 2}}, {b.Brush(BRUSH_CODE_SOLID, kRed), b.Pen(0, 0, 0)});
    const auto e = SaveEntities(b);
    EXPECT_EQ(Types(e), (std::vector<std::string>{"SOLID", "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
    ASSERT_EQ(e.size(), 6u);
    // Whole numbers are compared with their padding to six characters. Group 62 is the colour: 1
    // is red.
    EXPECT_EQ(e[0].Value(62), "     1");
    // The figure is split in DXF's orientation: the top is the first of
    // the two points at y 8.
    EXPECT_EQ(e[0].Value(10), "0.00000");
    EXPECT_EQ(e[0].Value(20), "8.00000");
    EXPECT_EQ(e[0].Value(11), "1.00000");
    EXPECT_EQ(e[0].Value(21), "4.00000");
    EXPECT_EQ(e[0].Value(12), "2.00000");
    EXPECT_EQ(e[0].Value(22), "8.00000");
    EXPECT_EQ(e[0].Value(13), e[0].Value(12));  // a triangle repeats its third corner
    EXPECT_EQ(e[0].Value(23), e[0].Value(22));
    // Group 70 with 1 closes the outline, so the first point is not repeated as a fourth VERTEX.
    EXPECT_EQ(e[1].Value(70), "     1");
    EXPECT_EQ(e[1].Value(66), "     1");
    EXPECT_EQ(e[1].Value(40), "0.00000");
    EXPECT_EQ(e[2].Value(62), "     7");  // the pen's colour, black
    EXPECT_EQ(e[5].Value(62), "     7");
}

// A white solid brush leaves no SOLID, and without a pen nothing at all is written. A hatch
// becomes a SOLID like a plain fill. An object with neither brush nor pen still gets its outline,
// in black.
TEST(DxfPolylinesTest, FillRules) {
    struct Case {
        const char* name;
        uint16_t brushCode;  // 0xFFFF: no brush
        uint32_t brushColour;
        bool pen;
        std::vector<std::string> types;
    };
    const std::vector<std::string> outline{"POLYLINE", "VERTEX", "VERTEX", "VERTEX", "VERTEX", "SEQEND"};
    std::vector<std::string> filled{"SOLID"};
    filled.insert(filled.end(), outline.begin(), outline.end());
    const Case cases[] = {
        {"white with pen", BRUSH_CODE_SOLID, kWhite, true, outline},
        {"white without pen", BRUSH_CODE_SOLID, kWhite, false, {}},
        {"hatched", BRUSH_CODE_HATCH + 256 * 3, kRed, true, filled},
        {"hollow", BRUSH_CODE_HOLLOW, kRed, true, outline},
        {"no brush", 0xFFFF, 0, false, outline},
    };
    for (const Case& c : cases) {
        ModelBuilder b(kFrame);
        std::vector<uint16_t> attributes;
        // 0xFFFF is only this table's mark for a missing brush and never reaches the model.
        if (c.brushCode != 0xFFFF) attributes.push_back(b.Brush(c.brushCode, c.brushColour));
        if (c.pen) attributes.push_back(b.Pen(0, 0));
        RectangleData r;
        r.box = Box16{0, 0, 101, 101};
        b.Add(ExportKind::RECTANGLE, r, attributes);
        const auto e = SaveEntities(b);
        EXPECT_EQ(Types(e), c.types) << c.name;
        // The case of white without pen yields no entities, and back() on an empty vector is
        // undefined.
        if (!e.empty() && e.back().type == "SEQEND") {
            EXPECT_EQ(e.back().Value(62), "     7");  // the black pen's, or black without one
        }
    }
}

TEST(DxfPolylinesTest, PatternBrushFillsInItsForegroundColour) {
    ModelBuilder b(kFrame);
    BrushAttribute brush;
    brush.styleCode = BRUSH_CODE_PATTERN;
    brush.pattern = std::make_unique<PatternRecord>();
    brush.pattern->color1 = {0, 0, 255, 0};  // blue, green, red: red
    // Moved, because the attribute owns its pattern through a unique_ptr and cannot be copied.
    const uint16_t row = b.Attribute(AttributeType::BRUSH, std::move(brush));
    b.Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {row});
    const auto e = SaveEntities(b);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0].type, "SOLID");
    EXPECT_EQ(e[0].Value(62), "     1");
}

// Group 70 is written for the closed figures alone, so its presence is the test. The arcs lie on a
// circle about 50,50 and start to its right. An end at 50,0 leaves part of the turn, which chord
// and pie close; an end equal to the start gives the whole ellipse, closed even under ARC_OPEN.
TEST(DxfPolylinesTest, OpenAndClosedFigures) {
    struct Case {
        const char* name;
        ExportKind kind;
        NodeData data;
        bool closed;
    };
    PolyPointsData open;
    open.points = {{0, 0}, {10, 10}, {20, 0}};
    RectangleData zeroWidth;
    // Both x values are 50: a rectangle without width still makes a closed outline, unlike one
    // without any size, which writes nothing.
    zeroWidth.box = Box16{50, 10, 50, 90};
    auto arc = [](uint16_t closure, Point16 end) {
        ArcData a;
        a.closure = closure;
        a.ellipseBox = Box16{0, 0, 100, 100};
        a.startX = 101;
        a.startY = 50;
        a.endX = end.x;
        a.endY = end.y;
        return a;
    };
    Case cases[] = {
        {"open polyline", ExportKind::POLYPOINTS, open, false},
        {"zero-width rectangle", ExportKind::RECTANGLE, zeroWidth, true},
        {"arc", ExportKind::ARC, arc(ARC_OPEN, {50, 0}), false},
        {"chord", ExportKind::ARC, arc(ARC_CHORD, {50, 0}), true},
        {"pie", ExportKind::ARC, arc(ARC_PIE, {50, 0}), true},
        {"ellipse", ExportKind::ARC, arc(ARC_OPEN, {101, 50}), true},
    };
    for (Case& c : cases) {
        ModelBuilder b(kFrame);
        b.Add(c.kind, std::move(c.data), {b.Pen(0, kRed)});
        const auto e = SaveEntities(b);
        ASSERT_FALSE(e.empty()) << c.name;
        EXPECT_EQ(e[0].type, "POLYLINE") << c.name;
        EXPECT_EQ(e[0].Has(70), c.closed) << c.name;
        EXPECT_EQ(e.back().type, "SEQEND") << c.name;
    }
}

TEST(DxfPolylinesTest, ArcAndCurveFailuresWriteNothingOfTheEntity) {
    ModelBuilder b(kFrame);
    ArcData bad;
    // The export does not accept 3 as a closure: the save gives STATUS_BAD_FORMAT, and no POLYLINE
    // lacking its SEQEND is left behind.
    bad.closure = 3;
    bad.ellipseBox = Box16{0, 0, 100, 100};
    bad.startX = 101;
    bad.startY = 50;
    b.Add(ExportKind::ARC, bad, {b.Pen(0, kRed)});
    EXPECT_TRUE(SaveEntities(b, STATUS_BAD_FORMAT).empty());
}

TEST(DxfPolylinesTest, CurveListsAreFlattened) {
    ModelBuilder b(kFrame);
    PolyPointsData bezier;
    bezier.flags = 1;
    // One cubic segment, two end points with two control points between them. DXF R12 has no
    // spline entity, so the curve is written as straight steps.
    bezier.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    b.Add(ExportKind::POLYPOINTS, bezier, {b.Pen(0, kRed)});
    const auto e = SaveEntities(b);
    EXPECT_EQ(Types(e), (std::vector<std::string>{"POLYLINE", "VERTEX", "VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
}

TEST(DxfPolylinesTest, ZeroSizeRectangleWritesNothing) {
    ModelBuilder b(kFrame);
    RectangleData r;
    r.box = Box16{40, 40, 40, 40};
    b.Add(ExportKind::RECTANGLE, r, {b.Pen(0, kRed)});
    EXPECT_TRUE(SaveEntities(b).empty());
}

// Calls the outline code directly, without saving a file, so the points stay in the model's units.
// The settings it works under sit in the global gDxfWriter, which SetUp prepares before each test.
class RectangleOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDxfWriter.transform = ExportTransform{};  // no re-orientation
        gDxfWriter.attributes = AttributeLookup(&page_);
    }
    // page_ dies with the fixture while gDxfWriter lives on, so the lookup made from its address
    // must go first.
    void TearDown() override { gDxfWriter.attributes = AttributeLookup{}; }

    std::vector<Point16> Outline(const RectangleData& r) {
        ExportNode node;
        node.kind = ExportKind::RECTANGLE;
        std::vector<Point16> points;
        EXPECT_EQ(RectangleOutlinePoints(node, r, points), STATUS_OK);
        return points;
    }

    // Height comes first, as in CornerSize. Both are full axes of the corner ellipse, so the radii
    // are half of them.
    static RectangleData Rounded(int16_t height, int16_t width) {
        RectangleData r;
        r.rounded = 1;
        r.box = Box16{1000, 500, 0, 0};
        r.cornerSizes.fill(CornerSize{height, width});
        return r;
    }

    ExportPage page_;
};

TEST_F(RectangleOutlineTest, PlainRectangleRunsFromTopLeftClockwise) {
    RectangleData r;
    r.box = Box16{30, 40, 10, 20};
    EXPECT_EQ(Outline(r), (std::vector<Point16>{{10, 40}, {30, 40}, {30, 20}, {10, 20}}));
}

TEST_F(RectangleOutlineTest, CornerPointsGrowWithTheRadius) {
    struct Case {
        int32_t radius;
        size_t perCorner;
    };
    // The counts fit one point for every 72 units of radius, rounded down and held between 8 and
    // 32: 2000 / 72 is 27.7 and gives 27, 5000 / 72 is 69 and gives 32.
    for (const Case& c : {Case{0, 8}, Case{100, 8}, Case{720, 10}, Case{2000, 27}, Case{5000, 32}}) {
        EXPECT_EQ(RoundCornerPointCount(c.radius), c.perCorner) << c.radius;
    }
    // The radii are at most half the 1000 x 500 box.
    EXPECT_EQ(Outline(Rounded(100, 4000)).size(), 4 * RoundCornerPointCount(500));
    // Height 4000 asks for a radius of 2000, cut to half the box height, 250. The width's radius
    // is 50, and the expected count goes by the larger one.
    EXPECT_EQ(Outline(Rounded(4000, 100)).size(), 4 * RoundCornerPointCount(250));
}

TEST_F(RectangleOutlineTest, CornersAreQuartersOfHalfTheCornerEllipse) {
    // A 1000 x 500 box with a corner ellipse 400 wide and 100 high (the
    // reader stores the height first): radii 200 across and 50 up.
    const std::vector<Point16> p = Outline(Rounded(100, 400));
    const size_t n = RoundCornerPointCount(200);
    // Corner k, from 0, fills p[k * n] to p[k * n + n - 1]; the straight sides arise from joining
    // one corner's last point to the next one's first.
    ASSERT_EQ(p.size(), 4 * n);
    const std::vector<Point16> ends = {p[0],     p[n - 1],     p[n],     p[2 * n - 1],
                                       p[2 * n], p[3 * n - 1], p[3 * n], p[4 * n - 1]};
    EXPECT_EQ(ends, (std::vector<Point16>{
                        {0, 450}, {200, 500}, {800, 500}, {1000, 450}, {1000, 50}, {800, 0}, {200, 0}, {0, 50}}));
    // Every point lies on its quarter ellipse, inside the box.
    for (size_t i = 0; i < n; ++i) {
        // The top left ellipse has its centre at 200, 450. Rounding to whole units moves y by up
        // to 0.5, so dy by 0.01 and the sum by about 0.02, which the tolerance admits.
        const double dx = (p[i].x - 200) / 200.0, dy = (p[i].y - 450) / 50.0;
        EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.03) << i;
        // The equation holds all round the ellipse; these two bounds pin the points to its top
        // left quarter.
        EXPECT_LE(p[i].x, 200);
        EXPECT_GE(p[i].y, 450);
    }
}

TEST(DxfPolylinesTest, RoundedRectangleInAFileIsClosedWithItsCornerPoints) {
    ModelBuilder b(kFrame);
    RectangleData r;
    r.rounded = 1;
    r.box = Box16{0, 0, 1000, 600};
    r.cornerSizes.fill(CornerSize{400, 400});
    b.Add(ExportKind::RECTANGLE, r, {b.Pen(0, kRed)});
    const auto e = SaveEntities(b);
    // POLYLINE and SEQEND plus the corner points: at 8 a corner this makes 34. No brush is
    // attached, so no SOLID comes first.
    ASSERT_EQ(e.size(), 2 + 4 * RoundCornerPointCount(200));
    EXPECT_EQ(e[0].Value(70), "     1");
}

}  // namespace
}  // namespace kvr
