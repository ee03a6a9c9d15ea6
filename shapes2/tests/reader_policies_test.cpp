// The exports' reader policies: what every policy reads alike (frames, record
// framing, malformed files) and each variation point as its policy takes it:
// unknown functions, SetTextAlign, the window mapping, PolyPolygon, text
// boxes, bitmaps, comments and clips.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "kvr/frame/byte_order.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/shapes2/transforms.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

using shapes2::gClipRect;
using shapes2::gFrame;
using shapes2::ReaderPolicy;

using Box = std::array<int, 4>;

// A policy under test; a null shape policy stands for the float model's reader.
struct Policy {
    const char* name;
    // Tests that dereference this pointer test it for null first or pick a policy that sets it;
    // Load does the choosing for the rest.
    const ReaderPolicy* shapes;
};
constexpr Policy kSecondVersion{"second_version", &shapes2::kSecondVersionPolicy};
constexpr Policy kHpgl{"hpgl", &shapes2::kHpglReaderPolicy};
constexpr Policy kEps{"eps", &shapes2::kEpsReaderPolicy};
constexpr Policy kDrawModel{"draw_model", nullptr};
constexpr Policy kWpg{"wpg", &shapes2::kWpgReaderPolicy};
// A policy missing here drops out of the frame, record framing and malformed file tests. The WPG
// policy is exercised through this list alone, since the tables of the other tests name their
// policies one by one.
constexpr Policy kEveryPolicy[] = {kSecondVersion, kHpgl, kEps, kDrawModel, kWpg};

// What both models show alike: the status, the frame, and each object's kind
// and box in record coordinates (truncated for the float model).
struct Outcome {
    FilterStatus status = 0;
    // Stays all zero when the float model's load returns no model, so a failed load compares
    // unequal to a real frame.
    Box frame{};
    // Filled in step with boxes: the same index in both means the same object.
    std::vector<int> kinds;
    std::vector<Box> boxes;
};

Box BoxOf(const Box16& b) { return {b.x0, b.y0, b.x1, b.y1}; }
Box BoxOf(const BoxF& b) {
    // The casts cut toward zero, so 112.9 becomes 112 and -0.5 becomes 0. A float box that is off
    // by less than one unit can therefore still compare equal.
    return {static_cast<int>(b.x1), static_cast<int>(b.y1), static_cast<int>(b.x2), static_cast<int>(b.y2)};
}

// Input files go to one directory and the reader's temporary files to another, so whatever turns
// up in aux_ was put there by a load and not by the test's own input.
class ReaderPolicies : public ::testing::Test {
protected:
    // Copies what the tests compare out of the load's result, which is destroyed at the end of its
    // branch. The directory check below therefore runs after the release, and a bitmap properly
    // kept in a temporary file during the load does not count as left behind.
    Outcome Load(const Policy& policy, const std::vector<uint8_t>& bytes) {
        Outcome outcome;
        if (policy.shapes) {
            ShapeLoad r = LoadShapeBytes(input_, bytes, &options_, *policy.shapes);
            outcome.status = r.status;
            // The shape readers leave the frame in a global and not in their result, so it is
            // copied before another load can replace it.
            outcome.frame = {gFrame.x0, gFrame.y0, gFrame.x1, gFrame.y1};
            for (const ShapeObject* o : r.objects()) {
                outcome.kinds.push_back(o->kind);
                outcome.boxes.push_back(BoxOf(o->box));
            }
        } else {
            DrawModelLoad r = LoadDrawModelBytes(input_, bytes, &options_);
            outcome.status = r.status;
            if (r.model) {
                // The page is reached with at(), so a model without pages throws and fails the
                // test instead of reading past the vector.
                const DrawPage& page = r.model->pages.at(0);
                outcome.frame = BoxOf(BoxF{page.left, page.top, page.right, page.bottom});
            }
            for (const DrawObject* o : r.objects()) {
                outcome.kinds.push_back(o->kind);
                outcome.boxes.push_back(BoxOf(o->box));
            }
        }
        // This has to be an EXPECT: a fatal ASSERT returns without a value, which a function
        // returning an Outcome cannot do.
        EXPECT_TRUE(KvrFiles(aux_).empty()) << policy.name << ": a temporary file was left";
        return outcome;
    }
    // For tests that need fields an Outcome does not carry, such as points, colours or ring
    // counts. The caller holds the result, so temporary files may rightly exist on return and are
    // not checked here.
    ShapeLoad LoadShapes(const ReaderPolicy& policy, const std::vector<uint8_t>& bytes) {
        return LoadShapeBytes(input_, bytes, &options_, policy);
    }
    DrawModelLoad LoadModel(const std::vector<uint8_t>& bytes) { return LoadDrawModelBytes(input_, bytes, &options_); }

    ScratchDir input_;
    ScratchDir aux_;
    // Built from the path of aux_, so it must stay declared after it: members are initialised in
    // the order of declaration.
    FilterOptions options_ = OptionsWithAuxPath(aux_.path().string());
};

// A font of the height (negative: a character height) named Arial, selected.
std::vector<TestRecord> FontOfHeight(int16_t height) {
    // The fixed part of the font record is 18 bytes with the height in the first two. The name
    // follows with its closing zero, 24 bytes in all, which fills 12 words exactly.
    std::vector<uint8_t> font(18, 0);
    PutU16(font.data(), static_cast<uint16_t>(height));
    font.insert(font.end(), {'A', 'r', 'i', 'a', 'l', 0});
    // Handle 0 means the first object created, so these records must come before others that
    // create objects; Joined keeps that order when the font is its first argument.
    return {{META_CREATE_FONT_INDIRECT, Words(font)}, {META_SELECT_OBJECT, {0}}};
}

std::vector<TestRecord> Joined(std::vector<TestRecord> first, const std::vector<TestRecord>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST_F(ReaderPolicies, FrameOriginArrivesAfterTheExtentForEveryPolicy) {
    // Window records hold y before x, so {100, 200} is 200 wide and 100 high. A rectangle is
    // stored as bottom, right, top, left: {40, 30, 20, 10} is the box 10, 20, 30, 40 throughout
    // these tests.
    const std::vector<uint8_t> extentOnly =
        Metafile({{META_SET_WINDOW_EXT, {100, 200}}, {META_RECTANGLE, {40, 30, 20, 10}}});
    // The later origin has to move both corners of a frame already set by the extent: 10 + 200 =
    // 210 and 20 + 100 = 120.
    const std::vector<uint8_t> extentThenOrigin = Metafile(
        {{META_SET_WINDOW_EXT, {100, 200}}, {META_SET_WINDOW_ORG, {20, 10}}, {META_RECTANGLE, {40, 30, 20, 10}}});
    for (const Policy& policy : kEveryPolicy) {
        EXPECT_EQ(Load(policy, extentOnly).frame, (Box{0, 0, 200, 100})) << policy.name;
        EXPECT_EQ(Load(policy, extentThenOrigin).frame, (Box{10, 20, 210, 120})) << policy.name;
    }
}

TEST_F(ReaderPolicies, RecordsReadOnlyWhatTheyHoldAndTheNextStartsAtItsOwnHead) {
    struct Case {
        const char* name;
        TestRecord before;
    } cases[] = {
        {"a record without parameters", {META_SAVE_DC, {}}},
        {"a handler reading fewer words than the record has", {META_SET_BK_MODE, {1, 0xAAAA, 0xBBBB, 0xCCCC}}},
        {"a function read over", {META_SET_MAP_MODE, {8, 1, 2}}},
    };
    // The rectangle behind each case shows whether the reader found the next record by the size in
    // the record's head. Had it gone on from where the handler stopped reading, the spare words
    // 0xAAAA, 0xBBBB and 0xCCCC would be taken for a head and the box would not come out.
    for (const Case& c : cases) {
        for (const Policy& policy : kEveryPolicy) {
            Outcome r = Load(policy, InWindow({c.before, {META_RECTANGLE, {40, 30, 20, 10}}}));
            ASSERT_EQ(r.status, STATUS_OK) << c.name << ", " << policy.name;
            // Fatal, because the next line indexes the first box.
            ASSERT_EQ(r.boxes.size(), 1u) << c.name << ", " << policy.name;
            EXPECT_EQ(r.boxes[0], (Box{10, 20, 30, 40})) << c.name << ", " << policy.name;
        }
    }
}

TEST_F(ReaderPolicies, UnknownFunctionsAreSkippedOrRefusedAsThePolicySays) {
    const std::vector<uint8_t> unknown = InWindow({{0x0999, {1, 2}}, {META_RECTANGLE, {40, 30, 20, 10}}});
    // ScaleWindowExt is 0x0410 and known to every policy.
    const std::vector<uint8_t> scaleWindow =
        InWindow({{META_SCALE_WINDOW_EXT, {1, 2, 1, 2}}, {META_RECTANGLE, {40, 30, 20, 10}}});
    struct Case {
        Policy policy;
        FilterStatus unknownStatus;
    } cases[] = {
        {kSecondVersion, STATUS_OK}, {kHpgl, STATUS_BAD_FORMAT}, {kEps, STATUS_OK}, {kDrawModel, STATUS_BAD_FORMAT}};
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.policy, unknown).status, c.unknownStatus) << c.policy.name;
        // The counterpart to the refusal: a policy that refuses unknown functions must still
        // accept this one and go on to draw the rectangle.
        Outcome r = Load(c.policy, scaleWindow);
        EXPECT_EQ(r.status, STATUS_OK) << c.policy.name;
        EXPECT_EQ(r.boxes.size(), 1u) << c.policy.name;
    }
}

TEST_F(ReaderPolicies, MetafilesWithoutWindowRecordsTakeThePlaceableBoxElseTheDrawnBounds) {
    // The placeable box reaches well beyond the rectangle, so a frame taken from the drawing, 10,
    // 20, 30, 40, could not be mistaken for it.
    const std::vector<uint8_t> placeable =
        WmfBuilder().Placeable(-5, -6, 700, 500, 1440).Record(META_RECTANGLE, {40, 30, 20, 10}).Finish();
    // The ellipse runs from x 50 back to x 5, and its corners must be put in order before they are
    // joined to the rectangle: x 5 to 50, y 20 to 90.
    const std::vector<uint8_t> drawn = Metafile({{META_RECTANGLE, {40, 30, 20, 10}}, {META_ELLIPSE, {90, 5, 60, 50}}});
    for (const Policy& policy : kEveryPolicy) {
        EXPECT_EQ(Load(policy, placeable).frame, (Box{-5, -6, 700, 500})) << policy.name;
        EXPECT_EQ(Load(policy, drawn).frame, (Box{5, 20, 50, 90})) << policy.name;
    }
}

TEST_F(ReaderPolicies, SetTextAlignMapsByFlagBitsOrByByteCodes) {
    struct Case {
        uint16_t flags;
        // The parts of the value are looked at separately: 0x001E is 0x0018 and 0x0006 together,
        // giving 8 + 1 = 9. The high byte adds nothing, so 0x0606 gives the same 1 as 0x0006.
        int flagBits;   // HP-GL, EPS and PICT
        // Each byte is matched as a whole. A low byte of 6 gives 1 and 0x18 gives 0, while 0x1E
        // matches neither and passes through as 30. A high byte of 6 adds 4, so 0x0606 gives 1 |
        // 4.
        int byteCodes;  // the float model
    } cases[] = {
        {0x0000, 0, 0}, {0x0006, 1, 1},  {0x0002, 2, 2},     {0x0008, 8, 8}, {0x0018, 8, 0},
        {0x0600, 0, 4}, {0x001E, 9, 30}, {0x0606, 1, 1 | 4}, {0x0001, 0, 1},
    };
    for (const Case& c : cases) {
        // The alignment is state that the text picks up when it is read, so its record must stand
        // before the TextOut.
        const auto bytes =
            InWindow(Joined(FontOfHeight(20), {{META_SET_TEXT_ALIGN, {c.flags}}, {META_TEXT_OUT, {1, 'a', 100, 100}}}));
        for (const ReaderPolicy* policy :
             {&shapes2::kHpglReaderPolicy, &shapes2::kEpsReaderPolicy, &shapes2::kSecondVersionPolicy}) {
            ShapeLoad shapes = LoadShapes(*policy, bytes);
            ASSERT_EQ(shapes.kinds(), std::vector<int>{KIND_LABEL}) << c.flags;
            EXPECT_EQ(shapes.at(0).alignment, c.flagBits) << std::hex << c.flags;
        }
        DrawModelLoad model = LoadModel(bytes);
        ASSERT_EQ(model.objects().size(), 1u) << c.flags;
        EXPECT_EQ(model.at(0).extra().alignment, c.byteCodes) << std::hex << c.flags;
    }
}

// The window mapping: a one-point polyline read in a second window.
TEST_F(ReaderPolicies, MappingInIntegersInFloatsAndFromTheFrameOrigin) {
    struct Case {
        const char* name;
        // The first window becomes the frame, and points read under the second are scaled by the
        // ratio of the extents: x 50 in an extent of 100 becomes 50 * 1000 / 100 = 500. An extent
        // of 0 cannot divide, so that coordinate is left as it is.
        std::array<int, 4> first;   // origin x, y, extent x, y
        std::array<int, 4> second;  // origin x, y, extent x, y
        std::array<int, 2> point;
        // The origin of the first window is not added. Results wrap at 16 bits: 2 * 30000 = 60000
        // is kept as 60000 - 65536 = -5536, and 90000 as 24464.
        std::array<int, 2> integer;      // HP-GL, PICT: the low 16 bits
        // The origin of the first window is added in the row that starts at 100, 200: 1 * 1000 /
        // 10 + 100 = 200. The rows with an extent of 0 or an upward window expect no such shift:
        // with origin 10, x 7 becomes 70 and not 80.
        std::array<int, 2> frameOrigin;  // EPS
        // Nothing wraps here, so 60000 and 90000 stay whole. In the leftward drawing y is also
        // turned over within the frame: -20 * 1000 / -100 = 200 becomes 1000 - 200 = 800, in this
        // column and in the integer ones.
        std::array<float, 2> floats;     // the float model
    } cases[] = {
        {"scaled up", {0, 0, 1000, 1000}, {0, 0, 100, 100}, {50, 25}, {500, 250}, {500, 250}, {500, 250}},
        {"first window away from 0",
         {100, 200, 1000, 1000},
         {0, 0, 10, 10},
         {1, 2},
         {100, 200},
         {200, 400},
         {100, 200}},
        {"beyond 16 bits", {0, 0, 30000, 30000}, {0, 0, 1, 1}, {2, 3}, {-5536, 24464}, {-5536, 24464}, {60000, 90000}},
        {"x extent 0 leaves x", {0, 0, 1000, 1000}, {0, 0, 0, 100}, {7, 50}, {7, 500}, {7, 500}, {7, 500}},
        {"y extent 0 leaves y", {10, 10, 1000, 1000}, {0, 0, 100, 0}, {7, 50}, {70, 50}, {70, 50}, {70, 50}},
        {"upward window in a leftward drawing",
         {0, 0, -1000, 1000},
         {0, 0, 100, -100},
         {10, -20},
         {-100, 800},
         {-100, 800},
         {-100, 800}},
        {"upward window in a rightward drawing",
         {5, 5, 1000, 1000},
         {0, 0, 100, -100},
         {10, -20},
         {100, 200},
         {100, 200},
         {100, 200}},
    };
    for (const Case& c : cases) {
        // The table lists x before y and the window records store y before x, hence the swapped
        // indexes; the polyline's point is stored x first. The order matters: the first origin and
        // extent make the frame, the second pair the window that is mapped into it.
        const auto bytes = Metafile({{META_SET_WINDOW_ORG, {c.first[1], c.first[0]}},
                                     {META_SET_WINDOW_EXT, {c.first[3], c.first[2]}},
                                     {META_SET_WINDOW_ORG, {c.second[1], c.second[0]}},
                                     {META_SET_WINDOW_EXT, {c.second[3], c.second[2]}},
                                     {META_POLYLINE, {1, c.point[0], c.point[1]}}});
        for (const ReaderPolicy* policy : {&shapes2::kHpglReaderPolicy, &shapes2::kSecondVersionPolicy}) {
            ShapeLoad shapes = LoadShapes(*policy, bytes);
            ASSERT_EQ(shapes.kinds(), std::vector<int>{KIND_POLYLINE}) << c.name;
            EXPECT_EQ(shapes.at(0).points[0], (Point16{int16_t(c.integer[0]), int16_t(c.integer[1])})) << c.name;
        }
        ShapeLoad eps = LoadShapes(shapes2::kEpsReaderPolicy, bytes);
        ASSERT_EQ(eps.kinds(), std::vector<int>{KIND_POLYLINE}) << c.name;
        EXPECT_EQ(eps.at(0).points[0], (Point16{int16_t(c.frameOrigin[0]), int16_t(c.frameOrigin[1])})) << c.name;

        DrawModelLoad model = LoadModel(bytes);
        ASSERT_EQ(model.objects().size(), 1u) << c.name;
        // The sums below are compared without a tolerance, as the expected values are whole
        // numbers that a float holds exactly.
        const DrawObject& line = model.at(0);
        // The points are kept relative to the box's corner, the corner as origin.
        EXPECT_EQ(line.originX + line.points[0].x, c.floats[0]) << c.name;
        EXPECT_EQ(line.originY + line.points[0].y, c.floats[1]) << c.name;
    }
}

TEST_F(ReaderPolicies, HpglWindowRunningBackFromItsOriginGivesAnOrderedFrame) {
    ShapeLoad r = LoadShapes(shapes2::kHpglReaderPolicy,
                             Metafile({{META_SET_WINDOW_ORG, {1000, 1000}}, {META_SET_WINDOW_EXT, {-1000, -1000}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    const MirrorBox& extents = shapes2::gMirrorBox;
    // The window runs from 1000 to 1000 - 1000 = 0 on both axes, so the extents come out right
    // only if the corners are sorted.
    EXPECT_EQ((Box{extents.minX, extents.minY, extents.maxX, extents.maxY}), (Box{0, 0, 1000, 1000}));
}

// A red brush under a null pen (the DC's stock pen would draw outlines).
std::vector<TestRecord> RedBrushAndFillMode(int mode) {
    // The selections below use handles 0 and 1, so these records must be the first to create
    // objects. The colour word 0x00FF has red in its low byte, which is why the tests expect a
    // fill of 0x0000FF.
    return {{META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0, 0}},
            {META_SELECT_OBJECT, {0}},
            {META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0}},
            {META_SELECT_OBJECT, {1}},
            {META_SET_POLY_FILL_MODE, {static_cast<uint16_t>(mode)}}};
}

TEST_F(ReaderPolicies, PolyPolygonAsOneSeamedPolygonForHpgl) {
    // Polygons of 3, 0 and 4 points, apart, with a brush and no pen: one
    // filled polygon through both, no outlines.
    ShapeLoad r = LoadShapes(
        shapes2::kHpglReaderPolicy,
        InWindow(
            Joined(RedBrushAndFillMode(1),
                   {{META_POLY_POLYGON, {3, 3, 0, 4, 0, 0, 10, 0, 5, 8, 100, 100, 140, 100, 140, 150, 100, 150}}})));
    ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_POLYGON}));
    // The first triangle alone would end at 10, 8; reaching 140, 150 shows that the empty polygon
    // between them did not stop the reading or shift the points of the last one.
    EXPECT_EQ(r.at(0).box, (Box16{0, 0, 140, 150}));
    EXPECT_EQ(r.at(0).pointCount(), 3u + 1 + 4 + 1);  // each ring closed, the seam back
    EXPECT_EQ(r.at(0).fillColor, 0x0000FFu);
}

TEST_F(ReaderPolicies, PolyPolygonAsOneObjectOfSubpathsForEps) {
    const std::vector<TestRecord> twoTriangles = {
        {META_POLY_POLYGON, {2, 3, 3, 0, 0, 10, 0, 5, 8, 20, 20, 30, 20, 25, 28}}};
    ShapeLoad alternate = LoadShapes(shapes2::kEpsReaderPolicy, InWindow(Joined(RedBrushAndFillMode(1), twoTriangles)));
    // Fill mode 1 puts an object of kind 33 before the polygon and one of kind 34 after it, so the
    // polygon is at index 1. Under mode 2 below it stands alone at index 0.
    ASSERT_EQ(alternate.kinds(), (std::vector<int>{33, KIND_POLYGON, 34}));
    const ShapeObject& polygon = alternate.at(1);
    // No closing or seam points are added here, unlike for HP-GL: 3 + 3 = 6, and the ring counts
    // tell where one subpath ends and the next begins.
    EXPECT_EQ(polygon.pointCount(), 6u);
    EXPECT_EQ(polygon.ringCounts, (std::vector<uint16_t>{3, 3}));
    EXPECT_EQ(polygon.box, (Box16{0, 0, 30, 28}));
    EXPECT_EQ(polygon.fillColor, 0x0000FFu);

    ShapeLoad winding = LoadShapes(shapes2::kEpsReaderPolicy, InWindow(Joined(RedBrushAndFillMode(2), twoTriangles)));
    ASSERT_EQ(winding.kinds(), (std::vector<int>{KIND_POLYGON}));
    EXPECT_EQ(winding.at(0).ringCounts, (std::vector<uint16_t>{3, 3}));

    // Polygons without points leave no count; none at all leave no polygon.
    ShapeLoad empty = LoadShapes(shapes2::kEpsReaderPolicy,
                                 InWindow(Joined(RedBrushAndFillMode(2), {{META_POLY_POLYGON, {3, 0, 2, 0, 1, 2, 3, 4}},
                                                                          {META_POLY_POLYGON, {1, 0}}})));
    // The first record counts 0, 2 and 0 points, leaving one ring with the points 1, 2 and 3, 4.
    // The second holds a single empty polygon and must add no object.
    ASSERT_EQ(empty.kinds(), (std::vector<int>{KIND_POLYGON}));
    EXPECT_EQ(empty.at(0).ringCounts, (std::vector<uint16_t>{2}));
}

TEST_F(ReaderPolicies, PolyPolygonHolesStayHolesInTheFloatModel) {
    // An outer square and one strictly inside it: one seamed polygon in the
    // brush's colour, whose hole runs against the square.
    DrawModelLoad r = LoadModel(InWindow(Joined(
        RedBrushAndFillMode(1),
        {{META_POLY_POLYGON, {2, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 10, 10, 50, 10, 50, 50, 10, 50}}})));
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.objects().size(), 1u);
    EXPECT_EQ(r.at(0).fillColor, 0x0000FFu);
    EXPECT_EQ(r.at(0).fillStyle, FILL_SOLID);
    // Each square takes its 4 points and one to close it: 4 + 1 + 4 + 1 = 10, with no further
    // point for the way back as HP-GL has.
    EXPECT_EQ(r.at(0).points.size(), 10u);
}

TEST_F(ReaderPolicies, TextBoxesAndNegativeHeights) {
    // ExtTextOut at (40, 100) of "ab", the font's height -12.
    const auto withoutRectangle =
        InWindow(Joined(FontOfHeight(-12), {{META_EXT_TEXT_OUT, {100, 40, 2, 0, 'a' | 'b' << 8}}}));
    const auto withRectangle =
        InWindow(Joined(FontOfHeight(-12), {{META_EXT_TEXT_OUT, {100, 40, 2, 4, 0, 0, 300, 200, 'a' | 'b' << 8}}}));
    struct Case {
        const char* name;
        // A reference to one of the two files above, which must therefore outlive the table.
        const std::vector<uint8_t>& bytes;
        Policy policy;
        std::array<int, 2> origin;
        // The float model moves everything down by the height: y 100 + 12 = 112, and the rectangle
        // from 0..200 to 12..212. EPS takes the rectangle unmoved, and HP-GL passes over it.
        // Without a rectangle the box has no width and is one height, 12, tall.
        Box box;
    } cases[] = {
        {"float model, no rectangle", withoutRectangle, kDrawModel, {40, 112}, {40, 112, 40, 124}},
        {"HP-GL, no rectangle", withoutRectangle, kHpgl, {40, 100}, {40, 100, 40, 112}},
        {"EPS, no rectangle", withoutRectangle, kEps, {40, 100}, {40, 100, 40, 112}},
        {"float model, rectangle", withRectangle, kDrawModel, {40, 112}, {0, 12, 300, 212}},
        {"HP-GL, rectangle", withRectangle, kHpgl, {40, 100}, {40, 100, 40, 112}},
        {"EPS, rectangle", withRectangle, kEps, {40, 100}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        Outcome r = Load(c.policy, c.bytes);
        ASSERT_EQ(r.kinds, std::vector<int>{KIND_LABEL}) << c.name;
        EXPECT_EQ(r.boxes[0], c.box) << c.name;
        if (c.policy.shapes) {
            // Loaded a second time because an Outcome has no text origin.
            ShapeLoad shapes = LoadShapes(*c.policy.shapes, c.bytes);
            EXPECT_EQ(shapes.at(0).originX, c.origin[0]) << c.name;
            EXPECT_EQ(shapes.at(0).originY, c.origin[1]) << c.name;
        } else {
            DrawModelLoad model = LoadModel(c.bytes);
            EXPECT_EQ(model.at(0).originX, c.origin[0]) << c.name;
            EXPECT_EQ(model.at(0).originY, c.origin[1]) << c.name;
        }
    }
}

// A StretchDIBits record of a 4 x 4 bitmap of the bit count at (10, 20).
TestRecord StretchDib(uint16_t bitCount, std::vector<uint8_t> dib = {}) {
    // An empty argument asks for the default bitmap, so a test cannot pass an empty one through
    // here.
    if (dib.empty()) dib = PackedDib(4, 4, bitCount);
    // After the raster operation and the colour usage come source height, width, y and x, then the
    // same four for the destination. The last two words, 20 and 10, are thus y and x.
    return {META_STRETCH_DIB, WithDib({0x20, 0xCC, 0, 4, 4, 0, 0, 4, 4, 20, 10}, dib)};
}

TEST_F(ReaderPolicies, BitmapsKeptInTheFloatModelAndSteppedOverByHpglAndEps) {
    const auto bytes = InWindow({StretchDib(8), StretchDib(24)});
    {
        // The inner block ends the model's life before the directory is looked at again, since the
        // temporary file belongs to the model and goes with it.
        DrawModelLoad model = LoadModel(bytes);
        ASSERT_EQ(model.status, STATUS_OK);
        ASSERT_EQ(model.objects().size(), 2u);
        EXPECT_EQ(model.at(0).penStyle, BITMAP_IN_MEMORY);
        EXPECT_FALSE(model.at(0).extra().dib.empty());
        EXPECT_EQ(model.at(1).penStyle, BITMAP_IN_TEMP_FILE);
        // Two bitmaps but one file: the one of 8 bits stays in memory and the one of 24 bits goes
        // to disk.
        EXPECT_EQ(KvrFiles(aux_).size(), 1u);
        // The far corner is the last pixel covered, not the one after it: 10 + 4 - 1 = 13 and 20 +
        // 4 - 1 = 23.
        EXPECT_EQ(BoxOf(model.at(1).box), (Box{10, 20, 13, 23}));
    }
    EXPECT_TRUE(KvrFiles(aux_).empty());  // released with the model
    for (const ReaderPolicy* policy : {&shapes2::kHpglReaderPolicy, &shapes2::kEpsReaderPolicy}) {
        ShapeLoad r = LoadShapes(*policy, bytes);
        ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_BITMAP, KIND_BITMAP}));
        for (const ShapeObject* bitmap : r.objects()) {
            EXPECT_EQ(bitmap->penStyle, BITMAP_NOT_STORED);
            EXPECT_TRUE(bitmap->dib.empty());
            EXPECT_TRUE(bitmap->dibFile.empty());
            EXPECT_EQ(bitmap->box, (Box16{10, 20, 13, 23}));
        }
        EXPECT_EQ(r.at(1).bitCount, 24);
        // Looked at while the result is still alive, so this shows that no file is being held, not
        // merely that one was removed on release.
        EXPECT_TRUE(KvrFiles(aux_).empty());
    }
}

TEST_F(ReaderPolicies, KeptBitmapsStayWithinTheImageBudget) {
    // Two 4 x 4 bitmaps of 8 bits take 16 bytes each decoded, of 24 allowed.
    const uint64_t budget = shapes2::gImageBudget;
    shapes2::gImageBudget = 24;
    const auto bytes = InWindow({StretchDib(8), StretchDib(8)});
    // The first bitmap fits with 16 of 24 bytes; the second would bring the sum to 32. The limit
    // therefore holds for the whole file and not for each bitmap.
    for (const Policy& policy : {kSecondVersion, kDrawModel}) {
        EXPECT_EQ(Load(policy, bytes).status, STATUS_LIMIT) << policy.name;
    }
    // Bitmaps stepped over take nothing.
    for (const Policy& policy : {kHpgl, kEps}) EXPECT_EQ(Load(policy, bytes).status, STATUS_OK) << policy.name;
    shapes2::gImageBudget = budget;
    EXPECT_EQ(Load(kDrawModel, bytes).status, STATUS_OK);
}

TEST_F(ReaderPolicies, TwoColourBitmapGivesHpglItsBackgroundAndPenColours) {
    std::vector<uint8_t> dib = PackedDib(4, 4, 1);
    const uint8_t palette[] = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0};  // blue, green, red, 0
    // The two palette entries of four bytes each start right after the 40-byte bitmap header.
    std::memcpy(&dib[40], palette, sizeof palette);
    const auto bytes = InWindow({StretchDib(1, dib)});
    ShapeLoad hpgl = LoadShapes(shapes2::kHpglReaderPolicy, bytes);
    ASSERT_EQ(hpgl.kinds(), std::vector<int>{KIND_BITMAP});
    // Entry 0 becomes the background and entry 1 the pen. The stored bytes blue 0x10, green 0x20,
    // red 0x30 give 0x102030, as colours here keep red in the low byte.
    EXPECT_EQ(hpgl.at(0).bkColor, 0x102030u);
    EXPECT_EQ(hpgl.at(0).penColor, 0x405060u);
    ShapeLoad eps = LoadShapes(shapes2::kEpsReaderPolicy, bytes);
    EXPECT_EQ(eps.at(0).bkColor, 0xFFFFFFu);
}

TEST_F(ReaderPolicies, CommentsAndClipsAsThePolicyTakesThem) {
    // The words after the escape's function are the byte count, 6, and the text with two
    // characters to a word, the first in the low byte.
    const auto bytes = InWindow({{META_ESCAPE, {15, 6, 'a' | 'b' << 8, 'c' | 'd' << 8, 'e' | 'f' << 8}},
                                 {META_INTERSECT_CLIP_RECT, {50, 60, 10, 20}}});
    struct Case {
        Policy policy;
        std::vector<int> kinds;
    } cases[] = {
        {kSecondVersion, {KIND_COMMENT, KIND_CLIP}},
        {kHpgl, {KIND_COMMENT}},
        {kEps, {KIND_COMMENT, KIND_CLIP}},
        {kDrawModel, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Load(c.policy, bytes).kinds, c.kinds) << c.policy.name;

    ShapeLoad hpgl = LoadShapes(shapes2::kHpglReaderPolicy, bytes);
    EXPECT_EQ(hpgl.at(0).comment, (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));

    // A comment longer than its record is a broken file where comments are
    // kept; the float model's reader does not read it.
    const auto tooLong = Metafile({{META_ESCAPE, {15, 500, 1}}});
    for (const Policy& policy : {kSecondVersion, kHpgl, kEps}) {
        EXPECT_EQ(Load(policy, tooLong).status, STATUS_BAD_FORMAT) << policy.name;
    }
    EXPECT_EQ(Load(kDrawModel, tooLong).status, STATUS_OK);
}

TEST_F(ReaderPolicies, EpsClipRectangleIsMappedSavedAndRestored) {
    ShapeLoad r = LoadShapes(shapes2::kEpsReaderPolicy, InWindow({{META_INTERSECT_CLIP_RECT, {50, 60, 10, 20}}}));
    ASSERT_EQ(r.kinds(), std::vector<int>{KIND_CLIP});
    EXPECT_EQ(r.at(0).box, (Box16{20, 10, 60, 50}));
    // The global holds x, y, width and height, while the object's box holds corners: 60 - 20 = 40
    // and 50 - 10 = 40.
    EXPECT_EQ(gClipRect, (shapes2::ClipRect{20, 10, 40, 40}));

    // In a second window the clip is mapped like the drawing; RestoreDC puts
    // the saved rectangle back.
    r = LoadShapes(shapes2::kEpsReaderPolicy,
                   InWindow({{META_SET_WINDOW_EXT, {100, 100}}, {META_INTERSECT_CLIP_RECT, {5, 6, 1, 2}}}));
    ASSERT_EQ(r.kinds(), std::vector<int>{KIND_CLIP});
    // The clip 2, 1, 6, 5 comes out ten times as large, because the second window of 100 by 100 is
    // a tenth of the one set by InWindow.
    EXPECT_EQ(r.at(0).box, (Box16{20, 10, 60, 50}));
    r = LoadShapes(
        shapes2::kEpsReaderPolicy,
        InWindow({{META_SAVE_DC, {}}, {META_INTERSECT_CLIP_RECT, {50, 60, 10, 20}}, {META_RESTORE_DC, {-1}}}));
    // Nothing was clipped when the state was saved, so restoring it must bring back the empty
    // default and not leave the rectangle set in between.
    EXPECT_EQ(gClipRect, (shapes2::ClipRect{}));
}

// Broken metafiles end with a status under every policy, leaving no
// temporary file and no sanitizer report.
TEST_F(ReaderPolicies, MalformedMetafilesEndWithAStatus) {
    auto withFirstRecordSize = [](std::vector<uint8_t> file, uint32_t sizeWords) {
        // The file header takes 18 bytes, so the first record's size, a 32-bit count of words,
        // starts at byte 18. The file is taken by value, which lets one rectangle serve several
        // cases.
        PutU32(&file[18], sizeWords);
        return file;
    };
    const std::vector<uint8_t> rectangle = Metafile({{META_RECTANGLE, {20, 30, 10, 0}}});
    // The number of polygons, then a count of 1 for each, then their 65,535 points: 196,606 words
    // in one record.
    std::vector<uint16_t> manyPolygons = {0xFFFF};
    manyPolygons.insert(manyPolygons.end(), 0xFFFF, 1);
    for (int i = 0; i < 0xFFFF; ++i) manyPolygons.insert(manyPolygons.end(), {uint16_t(i), uint16_t(i)});
    // The brush in the palette case uses index 299, the last entry and one that does not fit in a
    // byte.
    std::vector<uint16_t> bigPalette = {0x300, 300};
    for (int i = 0; i < 300; ++i) bigPalette.insert(bigPalette.end(), {uint16_t(i), 0});
    // A record's head takes three words, so sizes of 0 and 2 cannot be real; 21 bytes end the
    // input inside the first size field, a read error and not a format error. Drawing records
    // whose counts overrun the record do not fail the load, but a rectangle without all its
    // corners does.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    } cases[] = {
        {"record of 0 words", withFirstRecordSize(rectangle, 0), STATUS_BAD_FORMAT},
        {"record of 2 words", withFirstRecordSize(rectangle, 2), STATUS_BAD_FORMAT},
        {"record past the end", withFirstRecordSize(rectangle, 0x7FFFFFFF), STATUS_BAD_FORMAT},
        {"input ending inside a record", std::vector<uint8_t>(rectangle.begin(), rectangle.begin() + 21), STATUS_READ},
        {"rectangle short of its corners", Metafile({{META_RECTANGLE, {20, 30}}}), STATUS_BAD_FORMAT},
        {"polyline count past the record", Metafile({{META_POLYLINE, {0xFFFF, 1, 2}}}), STATUS_OK},
        {"polypolygon counts past the record", Metafile({{META_POLY_POLYGON, {0xFFFF, 3}}}), STATUS_OK},
        {"text count past the record", Metafile({{META_TEXT_OUT, {0xFFF0, 'a', 0, 0}}}), STATUS_OK},
        {"65,535 polygons of one point", InWindow({{META_POLY_POLYGON, manyPolygons}}), STATUS_OK},
        {"a palette of 300 entries",
         Metafile({{META_CREATE_PALETTE, bigPalette},
                   {META_SELECT_PALETTE, {0}},
                   {META_CREATE_BRUSH_INDIRECT, {0, 299, 0x0100, 0}},
                   {META_SELECT_OBJECT, {1}},
                   {META_RECTANGLE, {20, 30, 10, 0}}}),
         STATUS_OK},
        {"window extents of 0",
         Metafile({{META_SET_WINDOW_EXT, {0, 0}},
                   {META_SET_WINDOW_EXT, {0, 0}},
                   {META_RECTANGLE, {20, 30, 10, 0}},
                   {META_TEXT_OUT, {1, 'a', 0, 0}}}),
         STATUS_OK},
        {"bitmap rows past the record",
         Metafile({{META_STRETCH_DIB, WithDib({0x20, 0xCC, 0, 9, 9, 0, 0, 9, 9, 0, 0},
                                              [] {
                                                  // A row of 9 pixels takes 27 bytes padded to 28, so
                                                  // cutting 10 bytes leaves the last row incomplete.
                                                  auto dib = PackedDib(9, 9, 24);
                                                  dib.resize(dib.size() - 10);
                                                  return dib;
                                              }())}}),
         STATUS_OK},
        {"a kept bitmap, then a broken record", InWindow({StretchDib(24), {META_RECTANGLE, {20, 30}}}),
         STATUS_BAD_FORMAT},
        {"bitmap over 64 MiB decoded",
         Metafile({{META_STRETCH_DIB, WithDib({0x20, 0xCC, 0, 9, 9, 0, 0, 9, 9, 0, 0},
                                              [] {
                                                  auto dib = PackedDib(4, 1, 24, 16);
                                                  // The header now claims 9000 * 9000 * 3 =
                                                  // 243,000,000 bytes over a few bytes of data. Rows
                                                  // missing from a record are tolerated in the case
                                                  // above, so the format error here depends on judging
                                                  // the claimed size before looking for the rows.
                                                  PutU32(&dib[4], 9000);  // width and height
                                                  PutU32(&dib[8], 9000);
                                                  return dib;
                                              }())}}),
         STATUS_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        // Load also checks that no temporary file remains, so the case with a kept bitmap before a
        // broken record shows that a failed load cleans up too.
        for (const Policy& policy : kEveryPolicy)
            EXPECT_EQ(Load(policy, c.bytes).status, c.status) << c.name << ", " << policy.name;
    }
}

}  // namespace
}  // namespace kvr::testing
